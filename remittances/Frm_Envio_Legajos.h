#pragma once
// "Informe de Envío de Legajos": a vehicle's dossier sent to another registry. When the plate is
// on the roll, the sending keeps a snapshot of the vehicle and its addresses, the vehicle leaves
// the roll and its co-owners are kept aside until the dossier comes back.

#include "remittances/Frm_Legajos.h"

namespace remittances {

class Frm_Envio_Legajos : public Frm_Legajos {
public:
    explicit Frm_Envio_Legajos(core::Program& program);

protected:
    bool Controlar_Dominio(const std::string& dominio) override;
    bool Operacion(const Datos_Legajo& datos) override;

private:
    bool vehiculo_registrado = false;
};

} // namespace remittances
