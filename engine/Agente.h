#pragma once
// The agent's record (`RNARegistro`, read through `C_Registro`, whose recordset the start-up
// leaves open for the whole run) as the printed receipt and fine carry it.

#include "core/Program.h"
#include "platform/data/Value.h"

namespace engine {

// The agent's number for vehicle tax (`NroAgVehiculos`) of the record's current row; Null when
// the office has no record. The record is read first when nobody has read it yet.
data::Value Nro_Agente_Vehiculos(core::Program& program);

} // namespace engine
