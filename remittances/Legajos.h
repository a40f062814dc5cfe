#pragma once
// The columns a dossier sending keeps of the roll, shared by the sending and the reception.

namespace remittances {

// The vehicle fields kept in `Envios_de_legajos` under the same names.
inline constexpr const char* kCamposVehiculo[] = {"CodDoc",
                                                  "NroDoc",
                                                  "CodReg",
                                                  "NroMotor",
                                                  "CodEstado",
                                                  "FechaAlt",
                                                  "FechaEst",
                                                  "codmar",
                                                  "codmod",
                                                  "modanio",
                                                  "CodRA",
                                                  "Nuevodom",
                                                  "XTipo",
                                                  "XSubTipo",
                                                  "XCategoria",
                                                  "XSubCat",
                                                  "Tarifa_especial",
                                                  "Sin_Condominos",
                                                  "Fecha_Presentacion"};

// The address fields; the postal address is kept under the same names followed by "2".
inline constexpr const char* kCamposDomicilio[] = {
    "CodPostal", "codloc", "CodSubLoc", "CodPosNuevo", "CodBarrio", "CodCalle",
    "NroCalle",  "Piso",   "Dpto",      "Direccion",   "Telefono",  "NombreBarrio"};

// The address fields whose default is 0 (the others default to the empty text).
inline constexpr const char* kDomicilioNumericos[] = {
    "CodPostal", "codloc", "CodSubLoc", "CodBarrio", "CodCalle", "NroCalle", "Piso"};

} // namespace remittances
