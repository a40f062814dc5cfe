#pragma once
// The weekly stamp-duty declaration screen, on the frame of the declaration screens: the week and
// its declaration, the first declaration and its rectifications of the paid slips, the deposit
// slip A1322 for a chosen payment date with its barcode, and the detail form A1323 of the
// declaration's rows.

#include "declarations/Marco_Rendicion.h"

namespace stamps {

class Frm_Rendicion_Sellos : public declarations::Marco_Rendicion {
public:
    explicit Frm_Rendicion_Sellos(core::Program& program);

private:
    void Cmd_Generar_Click() override;
    void Cmd_Generar_Rectificativa_Click() override;
    void Cmd_Imprimir_Click() override;
    void Cmd_Imprimir_f1126_Click() override;

    // The work-table row of the deposit slip; false when its barcode could not be drawn (its
    // message has been shown).
    bool Llenar_Formulario_A1322(const declarations::Cabecera_DDJJ& cabecera, basic::Date fechaPago,
                                 basic::Currency intereses, const std::string& letras,
                                 const std::string& codigo);
    // The work-table rows of the detail form, one per declared row.
    void Llenar_Formulario_A1323(const declarations::Cabecera_DDJJ& cabecera);
};

} // namespace stamps
