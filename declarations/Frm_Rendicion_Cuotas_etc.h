#pragma once
// The weekly declaration of the vehicle tax collected: instalments, fines for formal duties,
// certificates of debt and plan cancellations. On the frame of the declaration screens it
// generates the week's first declaration and its rectifications (gathering, preview, closing),
// prints the deposit slip A1125 for a chosen payment date and the detail form A1126, with the
// report of the plates corrected between the declarations of a rectified week.

#include "declarations/Marco_Rendicion.h"

#include <optional>
#include <string>

namespace declarations {

class Frm_Rendicion_Cuotas_etc : public Marco_Rendicion {
public:
    explicit Frm_Rendicion_Cuotas_etc(core::Program& program);

private:
    void Cmd_Generar_Click() override;
    void Cmd_Generar_Rectificativa_Click() override;
    void Cmd_Imprimir_Click() override;
    void Cmd_Imprimir_f1126_Click() override;

    // Shows the preview of the gathered declaration; true when the clerk accepted it.
    bool Vista_Previa(const Recopilacion& datos, bool rectificativa);
    // Closes the accepted declaration, or discards the refused one; then shows the week again.
    void Responder(const Recopilacion& datos, std::optional<std::int16_t> base, bool aceptada);
    // Fills the detail form's work tables; true when the plate-change report has rows.
    void Llenar_Formulario_A1126(const Cabecera_DDJJ& cabecera);
    bool Llenar_Modificaciones(const Cabecera_DDJJ& cabecera);
};

// The amount of a deposit slip in words, as the fine writes it: "UN MIL ... con VEINTINUEVE /100";
// "Cero con Cero /100" for less than a cent.
std::string Importe_en_Letras(basic::Currency importe);

} // namespace declarations
