#pragma once
// "Informe de Devolucion de Legajos": a dossier received here is given back. A reception of the
// current week is simply cancelled; otherwise the return is recorded, one per plate.

#include "remittances/Frm_Legajos.h"

namespace remittances {

class Frm_Devolucion_Legajos : public Frm_Legajos {
public:
    explicit Frm_Devolucion_Legajos(core::Program& program);

    std::int16_t dias_tolerancia = 5;

protected:
    void Form_Load() override;
    bool Controlar_Dominio(const std::string& dominio) override;
    bool Operacion(const Datos_Legajo& datos) override;
};

} // namespace remittances
