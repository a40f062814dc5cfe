#pragma once
// "Informe de Recepción de Legajos": a vehicle's dossier received from another registry. A dossier
// sent from here that comes back on or after the tolerance (working days from its sending) puts
// the vehicle back on the roll from the sending's snapshot, with its co-owners.

#include "remittances/Frm_Legajos.h"

namespace remittances {

class Frm_Recepcion_Legajos : public Frm_Legajos {
public:
    explicit Frm_Recepcion_Legajos(core::Program& program);

    std::int16_t dias_tolerancia = 5;

protected:
    void Form_Load() override;
    bool Controlar_Dominio(const std::string& dominio) override;
    bool Operacion(const Datos_Legajo& datos) override;
    bool Hora_Antes_de_Validar() const override { return true; }
};

} // namespace remittances
