/*
 * Turns a stored transfer into its final state: the vehicle is rewritten in the roll or taken out
 * of it, the operation is logged and the transfer row disappears. Finalizar_Transferencia copies
 * the row into a Fila, and Preparar derives from it the Tramite that later steps read. The checks
 * run before anything is written: both dates present, no unpaid fine if late, the debt clearance,
 * the clerk's confirmation and a second look that the row still exists. Aplicar then does the
 * writing in one Grabar, and the clearance's letter goes into the log.
 */
#include "transfers/Finalizar_Transferencia.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/forms/Form.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Lectura_de_Comandos.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace transfers {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

// The stored transfer in progress, field by field as the table names them.
using Fila = std::map<std::string, data::Value>;

// The twelve fields of an address; the transfer holds them ending in 1 (fiscal) and 2 (postal).
constexpr const char* kCamposDomicilio[] = {"CodPostal", "codloc",    "CodSubLoc", "CodPosNuevo",
                                            "CodBarrio", "CodCalle",  "NroCalle",  "Piso",
                                            "Dpto",      "Direccion", "Telefono",  "NombreBarrio"};

// Vehicle fields copied as the transfer stores them.
constexpr const char* kCamposVehiculo[] = {
    "Dominio", "CodDoc", "NroDoc",   "CodReg",     "NroMotor", "codmar",         "codmod",
    "modanio", "XTipo",  "XSubTipo", "XCategoria", "XSubCat",  "Tarifa_especial"};

// Log fields copied as the transfer stores them (the addresses apart).
constexpr const char* kCamposDiario[] = {"Nombre_Nuevo_Duenio",
                                         "Dominio",
                                         "Dominio_Viejo",
                                         "Fecha_operacion",
                                         "Fecha_Ultima_Certif_Firma",
                                         "Fecha_Presentacion",
                                         "CodReg",
                                         "NroMotor",
                                         "CodEstado",
                                         "FechaAlt",
                                         "codmar",
                                         "codmod",
                                         "modanio",
                                         "XTipo",
                                         "XSubTipo",
                                         "XCategoria",
                                         "XSubCat",
                                         "Tarifa_especial",
                                         "CodDoc",
                                         "NroDoc"};

constexpr const char* kTituloConfirmar = "Confirmar Finalización de tramite";

// The values are copied out of the recordset, so the later steps do not depend on where its cursor
// stands or on the row still being there. That lets Aplicar delete the row and run other queries
// freely. Nothing is returned when the plate has no transfer.
std::optional<Fila> Leer_Transferencia(core::Program& program, const std::string& dominio) {
    data::Recordset& rs = Filas(program, "C_Transferencias", "Dominio = ?", {dominio});
    if (rs.Eof()) {
        return std::nullopt;
    }
    Fila fila;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
        fila[rs.FieldName(i)] = rs.Fields(i).Get();
    }
    return fila;
}

// A name that is not in the row gives a null value instead of an error. The map compares names
// exactly, so a different spelling or letter case from the table's also reads as null. The static
// null keeps the returned reference valid.
const data::Value& Campo(const Fila& fila, const std::string& nombre) {
    static const data::Value nulo;
    const auto it = fila.find(nombre);
    return it == fila.end() ? nulo : it->second;
}

bool Verdadero(const data::Value& valor) {
    return !valor.IsNull() && valor.AsBool();
}

// What the finalisation takes from the stored transfer before it writes anything.
struct Tramite {
    Fila fila;
    std::string letra; // "T" transfer of ownership, "R" move to another province
    std::string otro;  // the old plate as stored, or the plate that matches nothing
    bool sinCondominos = false;
    bool conPostal = false; // a postal address was given
};

Tramite Preparar(Fila fila) {
    Tramite t;
    // The kind the transfer screen shows: a move out of the province only when stored as "R";
    // anything else (an empty or unknown kind included) shows and finalises as a transfer.
    const data::Value& estado = Campo(fila, "CodEstado");
    const bool radicacion = !estado.IsNull() && estado.AsText() == "R";
    t.letra.assign(1, radicacion ? 'R' : 'T');
    const data::Value& viejo = Campo(fila, "Dominio_Viejo");
    // A null or blank old plate becomes the one that matches nothing, so the clearance can search
    // for two plates in either case. A real one is passed on as stored, without trimming.
    t.otro =
        viejo.IsNull() || basic::Trim(viejo.AsText()).empty() ? kSinOtroDominio : viejo.AsText();
    t.sinCondominos = Verdadero(Campo(fila, "Sin_Condominos"));
    // The postal code alone decides. Without it the other postal fields are not carried to the
    // roll, though the log still copies them.
    t.conPostal = !Campo(fila, "CodPostal2").IsNull();
    // Moved last because every Campo call above reads from fila; after the move those lookups
    // could no longer find their values.
    t.fila = std::move(fila);
    return t;
}

// The two dates of the lateness test, by their names on the transfer screen. The certification
// date also anchors the debt clearance.
constexpr std::pair<const char*, const char*> kFechasDelTramite[] = {
    {"Fecha_Ultima_Certif_Firma", "Fecha Ultima Certificación de Firma"},
    {"Fecha_Presentacion", "Fecha de Presentación"}};

// A transfer stored without one of its dates (older data) cannot be finalised: the clerk is told
// which date is missing, and that Modificar enters it. False when one is missing.
bool Fechas_Completas(forms::Form& form, const Fila& fila) {
    // Must pass before Tardia and the clearance, which convert these dates without testing for
    // null. With both missing the text reads "faltan la Fecha Ultima Certificación de Firma y la
    // Fecha de Presentación", and the closing advice turns plural as well.
    std::vector<std::string> faltan;
    for (const auto& [campo, nombre] : kFechasDelTramite) {
        if (Campo(fila, campo).IsNull()) {
            faltan.emplace_back(std::string("la ") + nombre);
        }
    }
    if (faltan.empty()) {
        return true;
    }
    const bool una = faltan.size() == 1;
    std::string texto = std::string("No se puede finalizar el trámite: ") +
                        (una ? "falta " : "faltan ") + faltan.front();
    for (std::size_t i = 1; i < faltan.size(); ++i) {
        texto += " y " + faltan[i];
    }
    texto += std::string(".\r\n") + (una ? "Ingrésela" : "Ingréselas") +
             " con Modificar y vuelva a finalizarlo.";
    form.MsgBox(texto, MsgBoxStyle::Critical, "Error");
    return false;
}

// Lateness runs from the signature certification to the presentation, not from the day of
// finalising, so waiting to finalise does not make a transfer late.
bool Tardia(const Fila& fila) {
    return Presentacion_Tardia(Campo(fila, "Fecha_Ultima_Certif_Firma").AsDate(),
                               Campo(fila, "Fecha_Presentacion").AsDate());
}

bool Confirmar(forms::Form& form) {
    // The second button is the default, so pressing Enter without reading does not finalise.
    return form.MsgBox("¿Está seguro de querer dar por finalizado este trámite ?\r\n Una vez "
                       "Finalizado no se podrán hacer Modificaciones",
                       MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                       kTituloConfirmar) == MsgBoxResult::Yes;
}

void Borrar_del_Dominio(data::Connection& cn, const char* tabla, const std::string& dominio) {
    // A table name cannot be a bound parameter, so it is joined into the text; callers pass fixed
    // names. The plate is bound.
    cn.Execute(std::string("DELETE FROM ") + tabla + " WHERE Dominio = ?", {dominio});
}

// The vehicle leaves the roll with its addresses and co-owners; the transfer's co-owners,
// which will never reach the roll, go too.
void Sacar_del_Padron(core::Program& program, data::Recordset& vehiculo,
                      const std::string& dominio) {
    // The caller has already established that the recordset holds exactly one row.
    vehiculo.MoveFirst();
    vehiculo.Delete();
    data::Connection& cn = program.DataEnvironment1().OpenConnection();
    for (const char* tabla :
         {"RNAUbicacion", "Condominos", "RNAUbicacion_Postal", "Condominos_transferencias"}) {
        Borrar_del_Dominio(cn, tabla, dominio);
    }
}

// Updates the plate's row, or adds it when the roll has none. Fields outside the list and the
// assignments below keep their value in an existing row.
void Escribir_Vehiculo(data::Recordset& rs, const Tramite& t, basic::Date hoy) {
    if (rs.Eof()) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
    }
    for (const char* campo : kCamposVehiculo) {
        rs[campo] = Campo(t.fila, campo);
    }
    rs["CodEstado"] = t.letra;
    // The roll takes today as FechaAlt and the operation's date as FechaEst. The log does it
    // differently: there FechaAlt is the stored one and FechaEst is today.
    rs["FechaAlt"] = hoy;
    rs["FechaEst"] = Campo(t.fila, "Fecha_operacion");
    rs["CodRA"] = "A";
    rs["Nuevodom"] = Campo(t.fila, "Dominio_Viejo");
    rs["Sin_Condominos"] = t.sinCondominos;
    rs.Update();
}

// The person is found by document type and number. Someone already on file keeps the same row and
// has the name replaced by the one given in the transfer.
void Escribir_Titular(core::Program& program, const Tramite& t) {
    const data::Value& codDoc = Campo(t.fila, "CodDoc");
    const data::Value& nroDoc = Campo(t.fila, "NroDoc");
    data::Recordset& rs =
        Filas(program, "C_Contrib", "CodDoc = ? and NroDoc = ?", {codDoc, nroDoc});
    if (rs.Eof()) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
    }
    rs["CodDoc"] = codDoc;
    rs["NroDoc"] = nroDoc;
    rs["nombre"] = Campo(t.fila, "Nombre_Nuevo_Duenio");
    rs.Update();
}

// The roll's co-owners of the plate are replaced by the transfer's (none when it has none); each
// one moved is logged and taken out of the transfer.
void Escribir_Condominos(core::Program& program, const std::string& dominio, basic::Date hoy,
                         basic::Date hora) {
    // Runs before the test for new co-owners, so a transfer without any still clears those of the
    // previous owner.
    Borrar_del_Dominio(program.DataEnvironment1().OpenConnection(), "Condominos", dominio);
    data::Recordset& nuevos =
        Filas(program, "C_Condominos_transferencias", "Dominio = ?", {dominio});
    if (nuevos.Eof()) {
        return;
    }
    data::Recordset& padron = Filas(program, "C_Condominos", "Dominio = ?", {dominio});
    data::Recordset& diario = Filas(program, "C_Operaciones_Condominos",
                                    "Dominio = ? and Fecha = ? and hora = ?", {dominio, hoy, hora});
    for (nuevos.MoveFirst(); !nuevos.Eof(); nuevos.MoveNext()) {
        // A null mark is stored as false in both tables.
        const bool titular = Verdadero(nuevos["Titular"].Get());
        // The same fields go to the roll and to the log; only the log row also gets the date and
        // time. The pointer comparison below tells the two apart.
        for (data::Recordset* destino : {&padron, &diario}) {
            destino->AddNew();
            for (const char* campo : {"Dominio", "CodDoc", "NroDoc", "Parte"}) {
                (*destino)[campo] = nuevos[campo].Get();
            }
            (*destino)["Titular"] = titular;
            if (destino == &diario) {
                diario["Fecha"] = hoy;
                diario["hora"] = hora;
            }
            destino->Update();
        }
        // Removed only after both copies are stored. The loop relies on MoveNext going on to the
        // next row after a delete.
        nuevos.Delete();
    }
}

// The transfer keeps two addresses in one row, told apart by a suffix, while each address table
// has plain names. With the suffix "1", codloc1 of the transfer goes to codloc of the table; with
// "2", codloc2 does.
void Escribir_Domicilio(core::Program& program, const char* comando, const Tramite& t,
                        const char* sufijo) {
    const data::Value& dominio = Campo(t.fila, "Dominio");
    data::Recordset& rs = Filas(program, comando, "Dominio = ?", {dominio});
    if (rs.Eof()) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
    }
    rs["Dominio"] = dominio;
    for (const char* campo : kCamposDomicilio) {
        rs[campo] = Campo(t.fila, std::string(campo) + sufijo);
    }
    rs.Update();
}

void Escribir_Diario(core::Program& program, const Tramite& t, const std::string& letra,
                     basic::Date hoy, basic::Date hora) {
    data::Recordset& rs =
        Filas(program, "C_Operaciones_Transferencias", "Fecha = ? and hora = ? and Dominio = ?",
              {hoy, hora, Campo(t.fila, "Dominio")});
    // A row is added each time, never updated, so the log keeps every finalisation of a plate.
    rs.AddNew();
    rs["Fecha"] = hoy;
    rs["hora"] = hora;
    // Two different letters are logged: t.letra is the kind of operation, and the parameter letra,
    // stored in Marca_Finalizado, is the clearance's verdict. A paid-up change of owner gets "T"
    // here and "P" there.
    rs["CodMov"] = t.letra;
    for (const char* campo : kCamposDiario) {
        rs[campo] = Campo(t.fila, campo);
    }
    rs["FechaEst"] = hoy;
    for (const char* sufijo : {"1", "2"}) {
        for (const char* campo : kCamposDomicilio) {
            // Unlike the address tables, the log keeps the suffix, so both addresses fit in its
            // single row under the transfer's own names.
            const std::string nombre = std::string(campo) + sufijo;
            rs[nombre] = Campo(t.fila, nombre);
        }
    }
    rs["Sin_Condominos"] = t.sinCondominos;
    rs["Marca_Finalizado"] = letra;
    rs.Update();
}

void Aplicar(core::Program& program, core::Accion& accion, const Tramite& t,
             const std::string& dominio, const std::string& letra) {
    // Date and time are taken once from the action and passed on, so the transfer's log row and
    // those of its co-owners carry the same moment and can be matched.
    const basic::Date hoy = accion.Fecha();
    const basic::Date hora = accion.Hora();
    // All the writes share this one Grabar. Splitting them could leave a vehicle with its new
    // owner while the transfer still shows as in progress.
    accion.Grabar([&] {
        data::Recordset& vehiculo = Filas(program, "C_Vehiculos", "Dominio = ?", {dominio});
        // Only a move to another province with exactly one row in the roll takes the vehicle out.
        // An "R" whose plate is not in the roll goes through the other branch and is written with
        // that letter as its state.
        if (vehiculo.RecordCount() == 1 && t.letra == "R") {
            Sacar_del_Padron(program, vehiculo, dominio);
        } else {
            Escribir_Vehiculo(vehiculo, t, hoy);
            Escribir_Titular(program, t);
            Escribir_Condominos(program, dominio, hoy, hora);
            Escribir_Domicilio(program, "C_Ubicacion", t, "1");
            if (t.conPostal) {
                Escribir_Domicilio(program, "C_Ubicacion_Postal", t, "2");
            } else {
                // Without a new postal address the old one is deleted, or the previous owner's
                // would stay attached to the plate.
                Borrar_del_Dominio(program.DataEnvironment1().OpenConnection(),
                                   "RNAUbicacion_Postal", dominio);
            }
        }
        // Both branches are logged, so a vehicle that left the roll still has its record here.
        Escribir_Diario(program, t, letra, hoy, hora);
        data::Recordset& tramite = Filas(program, "C_Transferencias", "Dominio = ?", {dominio});
        // Goes to the row with no test for an empty result, relying on the check made just before
        // Aplicar is called.
        tramite.MoveFirst();
        tramite.Delete();
    });
}

} // namespace

bool Finalizar_Transferencia(forms::Form& form, core::Program& program,
                             const std::string& dominioDado) {
    core::Accion accion(program);
    // The trimmed plate is used for every search and write that takes it as an argument, so spaces
    // typed around it do not matter.
    const std::string dominio = basic::Trim(dominioDado);

    std::optional<Fila> fila = Leer_Transferencia(program, dominio);
    if (!fila) {
        form.MsgBox("Error", MsgBoxStyle::Critical);
        return false;
    }
    const Tramite t = Preparar(std::move(*fila));
    if (!Fechas_Completas(form, t.fila)) {
        return false;
    }

    // The fine is looked up only for a late presentation; one presented in time goes on to the
    // clearance even if the plate owes a fine.
    if (Tardia(t.fila) && Multa_Impaga(form, program, dominio)) {
        return false;
    }
    const Resultado_Control_Deuda control = Controlar_Deuda_Dominio(
        form, program, dominio, t.otro, Campo(t.fila, "Fecha_Ultima_Certif_Firma").AsDate(),
        Llamador::Transferencia);
    // The confirmation is asked only once the clearance allows going on. Refusals have been
    // explained by then, so nothing more is said here.
    if (!control.continuar || !Confirmar(form)) {
        return false;
    }
    // The transfer may have gone while the questions were asked.
    if (!Leer_Transferencia(program, dominio)) {
        form.MsgBox("Error", MsgBoxStyle::Critical);
        return false;
    }
    // The second reading only tests that the transfer exists. What gets written is t, the values
    // read before the questions, which are the ones the clearance weighed.
    Aplicar(program, accion, t, dominio, control.letra);
    form.MsgBox("Trámite Finalizado", MsgBoxStyle::Information);
    return true;
}

} // namespace transfers
