#pragma once
// The menu bar of a form: items with a caption ("&" marks the access key; "-" is a separator),
// submenus, Enabled / Visible / Checked, and a Click event.
//
//   forms::MenuItem Mnu_Herramientas{*this, "Mnu_Herramientas", "Herramientas"};
//   forms::MenuItem mnu_compactar{Mnu_Herramientas, "mnu_compactar", "Compactar Base de Datos..."};

#include <functional>
#include <string>
#include <vector>

namespace forms {

class Form;

class MenuItem {
public:
    // A top-level entry of the form's menu bar.
    MenuItem(Form& form, std::string name, std::string caption);
    // An item of a submenu.
    MenuItem(MenuItem& parent, std::string name, std::string caption);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    Form& OwnerForm() const { return *form_; }
    MenuItem* Parent() const { return parent_; }
    const std::vector<MenuItem*>& Items() const { return items_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool IsSeparator() const { return caption_ == "-"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    std::function<void()> Click;

    // A person chose the item (an event boundary); nothing happens when it, or a menu above
    // it, is disabled or hidden.
    void UserClick();

private:
    void Changed();

    Form* form_;
    MenuItem* parent_ = nullptr;
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    std::vector<MenuItem*> items_;
};

} // namespace forms
