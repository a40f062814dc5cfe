#pragma once
// The make/model chooser: the makes and models of `RNAMarMod` in a grid, narrowed by make code,
// model code or a word of the name, and the chosen model handed back to the screen that opened it
// through the program-wide `MarMod_*` values. Both codes empty afterwards means the clerk
// cancelled. After a choice the shared recordset of `C_MarMod` is left on the chosen row.
//
// A screen opens it with Elegir_Marca_y_Modelo (a fresh chooser each time, shown modally).

#include "platform/data/Value.h"
#include "platform/forms/Forms.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kNoSePuedeElegirMarca = "No se puede elegir marcas com modelo 0";

class Frm_MarMod : public forms::Form {
public:
    explicit Frm_MarMod(core::Program& program);

    forms::Label Label1{*this, "Label1"};
    forms::Grid DbG_MarMod{*this, "DbG_MarMod"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblCodMar{Frame1, "lblCodMar"};
    forms::TextBox Txt_codmar{Frame1, "Txt_codmar"};
    forms::Label lblCodMod{Frame1, "lblCodMod"};
    forms::TextBox txt_codmod{Frame1, "txt_codmod"};
    forms::CommandButton Cmd_ir2{Frame1, "Cmd_ir2"};
    forms::Label lblNombre{Frame1, "lblNombre"};
    forms::TextBox Txt_Nombre{Frame1, "Txt_Nombre"};
    forms::CommandButton Cmd_ir3{Frame1, "Cmd_ir3"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

protected:
    void Form_Load() override;

private:
    void Disponer();
    // Applies a filter to the shared recordset and shows its rows, the first one current.
    void Filtrar(std::string_view filtro, std::vector<data::Value> valores = {});
    void Cmd_ir2_Click();
    void Cmd_ir3_Click();
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();

    core::Program& program_;
};

// Shows a fresh chooser modally; true when a model was chosen (both codes non-empty).
bool Elegir_Marca_y_Modelo(core::Program& program);

// The boxes a vehicle screen shows the make and model in: the two codes, the description, and the
// class letters (type, sub-type, category, sub-category).
struct Cajas_Marca_Modelo {
    forms::TextBox& codMar;
    forms::TextBox& codMod;
    forms::Label& descripcion;
    std::array<forms::TextBox*, 4> clase;
};

// Shows the chooser; the chosen model's codes, description and class letters go into the boxes.
// False when the clerk chose nothing (the boxes untouched).
bool Elegir_Marca_y_Modelo(core::Program& program, const Cajas_Marca_Modelo& cajas);

// A stored vehicle's make and model described, when both code boxes hold numbers: the make's name
// and the model's, with the vehicle's own class letters `clase` in their boxes. A model that is
// not listed leaves the description empty and the class boxes as they were.
void Describir_Marca_Modelo(core::Program& program, const Cajas_Marca_Modelo& cajas,
                            const std::array<std::string, 4>& clase);

} // namespace registry
