#pragma once
// The rows a screen's list or grid shows, read from a named command: the columns asked for, as
// text, in the command's order. The lists only show them; a screen reads the database again
// through the command's recordset when it acts on a choice.

#include "platform/data/Recordset.h"
#include "platform/forms/Lists.h"
#include "platform/forms/RowSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Program;

// The rows the recordset holds now (its filter applied), from its first row on; the recordset is
// left on its first row.
std::shared_ptr<forms::MemoryRows> Filas_de_Recordset(data::Recordset& rs,
                                                      const std::vector<std::string>& columnas);
// The command executed afresh (Reejecutar) and all its rows.
std::shared_ptr<forms::MemoryRows> Filas_de_Comando(Program& program, const char* comando,
                                                    const std::vector<std::string>& columnas);
// Column formats of grids: a stored date as "dd/mm/yyyy"; a stored amount as what is collected
// for it, its value at the cent (half to even, basic::RoundToCent) with "." between thousands
// ("###,###,###,##0.00": 1234,5 shows as 1.234,50, 50,005 as 50,00). A text that is neither
// shows as it is.
std::string Texto_Fecha(const std::string& guardada);
std::string Texto_Importe(const std::string& guardado);
// A stored amount by another numeric pattern ("0.00", "Currency"), rounded once from the stored
// value, half away from zero; a text that is no amount shows as it is.
std::string Formato_Importe(const std::string& guardado, std::string_view formato);
// A data-bound list over those rows: it shows `campoLista` and returns `columnaLigada`.
void Ligar_Lista(forms::DataCombo& lista, std::shared_ptr<forms::MemoryRows> filas,
                 const std::string& campoLista, const std::string& columnaLigada);

} // namespace core
