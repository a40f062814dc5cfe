#pragma once
// "Rendicion Pagos de Tasas": the weekly sworn declaration of the registry fees collected, on the
// frame of the declaration screens. It generates the week's first declaration and its
// rectifications (gathering, the shared preview, closing), and prints the deposit slip A1601 with
// its barcode for a chosen payment date and the detail form A1609.

#include "declarations/Marco_Rendicion.h"

namespace fees {

class Frm_Tasas_Rendicion : public declarations::Marco_Rendicion {
public:
    explicit Frm_Tasas_Rendicion(core::Program& program);

private:
    void Cmd_Generar_Click() override;
    void Cmd_Generar_Rectificativa_Click() override;
    void Cmd_Imprimir_Click() override;
    void Cmd_Imprimir_f1126_Click() override;

    // Gathers, previews and closes (or discards) the declaration; then shows the week again.
    void Generar(std::optional<std::int16_t> base);
    // False, after its message, when the counter of deposit slips cannot number one.
    bool Contador_Utilizable();
    void Llenar_Formulario_A1609(const declarations::Cabecera_DDJJ& cabecera);
};

} // namespace fees
