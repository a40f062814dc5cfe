/*
 * Owns a set of controls that share a name and finds them by index. Add builds an element inside a
 * container, which enters it in that container and its form, and keeps it in a map until the array
 * is destroyed. Indexes may have gaps, and a wrong one raises a RuntimeError instead of creating
 * an element.
 */
#pragma once
// A control array: controls sharing one name, told apart by an index (lblFieldLabel(12)).
//
//   forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
//   ... in the form's constructor: lblFieldLabel.Add(Fra_datos, 12).SetCaption("Nº Doc./CUIT:");
//   ... later: lblFieldLabel(12).SetVisible(false);

#include "platform/forms/Control.h"
#include "platform/forms/Host.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace forms {

template <class T> class ControlArray {
public:
    explicit ControlArray(std::string name) : name_(std::move(name)) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const std::string& Name() const { return name_; }

    // Creates the element of that index in a container.
    T& Add(Container& parent, int index) {
        // Checked before the element is built, because its constructor already registers it with
        // the container and the form.
        if (elements_.count(index) != 0) {
            throw RuntimeError(360, "El elemento " + std::to_string(index) + " de " + name_ +
                                        " ya existe");
        }
        auto element = std::make_unique<T>(parent, name_, index);
        // Stays valid after the move below, since only the owning pointer moves and not the
        // control.
        T& result = *element;
        elements_.emplace(index, std::move(element));
        return result;
    }

    T& operator()(int index) const {
        auto found = elements_.find(index);
        if (found == elements_.end()) {
            throw RuntimeError(340, "El elemento " + std::to_string(index) + " de " + name_ +
                                        " no existe");
        }
        return *found->second;
    }

    bool Exists(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    std::vector<int> Indexes() const {
        std::vector<int> indexes;
        // The map is ordered by key, so indexes come out ascending whatever the order of the Add
        // calls: adding 12, 3, 7 gives 3, 7, 12.
        for (const auto& [index, element] : elements_) {
            indexes.push_back(index);
        }
        return indexes;
    }

private:
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
};

} // namespace forms
