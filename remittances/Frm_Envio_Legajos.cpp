/*
 * Sends a vehicle's dossier away by moving its data off the roll into one row of
 * Envios_de_legajos. The plate check must run first for the same plate, because it sets
 * vehiculo_registrado, which decides whether the operation reads the roll or writes defaults. The
 * row is gathered column by column in a field list, with the suffix "2" marking the postal
 * address. Reads, deletions and insertions share one transaction, so the data is never in both
 * places or in neither.
 */
#include "remittances/Frm_Envio_Legajos.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/data/Connection.h"
#include "remittances/Legajos.h"

#include <algorithm>
#include <iterator>

namespace remittances {

namespace {

using forms::MsgBoxStyle;
bool Numerico(const char* campo) {
    // Wrapped in string_view to compare the characters; two plain pointers would compare
    // addresses.
    return std::any_of(std::begin(kDomicilioNumericos), std::end(kDomicilioNumericos),
                       [&](const char* n) { return std::string_view(n) == campo; });
}

// The defaults of a plate that is not on the roll.
void Por_Defecto(Campos& c) {
    c.emplace_back("Registrado", false);
    for (const char* campo : {"CodDoc", "NroDoc", "CodReg"}) {
        c.emplace_back(campo, 0);
    }
    c.emplace_back("NroMotor", "");
    c.emplace_back("CodEstado", "");
    for (const char* campo : {"codmar", "codmod", "modanio", "CodRA"}) {
        c.emplace_back(campo, 0);
    }
    c.emplace_back("Nuevodom", "");
    c.emplace_back("XTipo", 0);
    c.emplace_back("XSubTipo", "");
    c.emplace_back("XCategoria", 0);
    c.emplace_back("XSubCat", "");
    c.emplace_back("Tarifa_especial", false);
    // Agrees with Operacion, which moves no co-owners for a plate that is not on the roll.
    c.emplace_back("Sin_Condominos", true);
    c.emplace_back("Fecha_Presentacion", data::Value());
}

// Fills one address block: an empty sufijo names the main columns, "2" the postal ones. Numeric
// columns get 0 and the others empty text.
void Domicilio_Por_Defecto(Campos& c, const char* sufijo) {
    for (const char* campo : kCamposDomicilio) {
        c.emplace_back(std::string(campo) + sufijo,
                       Numerico(campo) ? data::Value(0) : data::Value(""));
    }
}

} // namespace

Frm_Envio_Legajos::Frm_Envio_Legajos(core::Program& program)
    : Frm_Legajos(program, "Frm_Envio_Legajos", kTextosEnvio) {}

bool Frm_Envio_Legajos::Controlar_Dominio(const std::string& dominio) {
    core::Program& p = Programa();
    data::Connection& cn = p.DataEnvironment1().OpenConnection();
    if (!cn.Query("SELECT 1 FROM Transferencias_en_tramite WHERE Dominio = ? LIMIT 1", {dominio})
             .Empty()) {
        MsgBox("Este vehículo posee una transferencia en trámite, no puede continuar hasta que sea "
               "finalizada",
               MsgBoxStyle::Critical);
        return false;
    }
    // Set before the test on earlier sendings, and with the same condition on CodEstado that
    // Operacion uses to fetch the row. A row whose code is 'V' or null does not count as
    // registered.
    vehiculo_registrado =
        !cn.Query("SELECT 1 FROM RNAVehiculos WHERE Dominio = ? AND CodEstado <> 'V' LIMIT 1",
                  {dominio})
             .Empty();
    // The last sending of the plate, in the order they were recorded.
    const data::QueryResult ultimo = cn.Query(
        "SELECT Fecha FROM Envios_de_legajos WHERE Dominio = ? ORDER BY rowid DESC LIMIT 1",
        {dominio});
    if (!ultimo.Empty() && !ultimo.Get(0, "Fecha").IsNull()) {
        const double fecha = ultimo.Get(0, "Fecha").AsDate().DatePart().Serial();
        // Serials count days, so a sending of 1 March blocks the plate up to 30 March and no
        // longer on the 31st, when 30 days have passed.
        if (fecha + 30 > core::Fecha_Hoy(p).Serial()) {
            MsgBox("Ya hay un envío de legajo para este dominio. Si éste volvió, debe cargar "
                   "primero la recepción del legajo",
                   MsgBoxStyle::Critical);
            return false;
        }
    }
    return true;
}

bool Frm_Envio_Legajos::Operacion(const Datos_Legajo& d) {
    data::Connection& cn = Programa().DataEnvironment1().OpenConnection();
    data::Transaction transaccion(cn);
    Campos c = Campos_del_Panel(d);
    bool moverCondominos = false;
    // The row can still be absent although the flag is set; the defaults then apply as for an
    // unregistered plate.
    const std::optional<data::QueryResult> vehiculo =
        vehiculo_registrado ? Fila(cn,
                                   "SELECT rowid AS Fila, * FROM RNAVehiculos WHERE Dominio = ? "
                                   "AND CodEstado <> 'V' ORDER BY rowid LIMIT 1",
                                   d.Dominio)
                            : std::nullopt;
    if (vehiculo) {
        c.emplace_back("Registrado", true);
        for (const char* campo : kCamposVehiculo) {
            c.emplace_back(campo, vehiculo->Get(0, campo));
        }
        // Co-owners are moved only when the vehicle's own flag says it has them. The value is kept
        // for later, as their rows are handled after the insert.
        moverCondominos = !vehiculo->Get(0, "Sin_Condominos").AsBool();
        // The values are already in the list, so the row can go. Deleting by rowid removes just
        // the one that was copied.
        cn.Execute("DELETE FROM RNAVehiculos WHERE rowid = ?", {vehiculo->Get(0, "Fila")});
        if (const auto domicilio = Fila(cn,
                                        "SELECT rowid AS Fila, * FROM RNAUbicacion WHERE "
                                        "Dominio = ? ORDER BY rowid LIMIT 1",
                                        d.Dominio)) {
            for (const char* campo : kCamposDomicilio) {
                c.emplace_back(campo, domicilio->Get(0, campo));
            }
            cn.Execute("DELETE FROM RNAUbicacion WHERE rowid = ?", {domicilio->Get(0, "Fila")});
        }
        if (const auto postal = Fila(cn,
                                     "SELECT rowid AS Fila, * FROM RNAUbicacion_Postal WHERE "
                                     "Dominio = ? ORDER BY rowid LIMIT 1",
                                     d.Dominio)) {
            // Tells whether the "2" columns came from a postal row or merely hold defaults.
            c.emplace_back("ConDomPostal", true);
            for (const char* campo : kCamposDomicilio) {
                c.emplace_back(std::string(campo) + "2", postal->Get(0, campo));
            }
            cn.Execute("DELETE FROM RNAUbicacion_Postal WHERE rowid = ?", {postal->Get(0, "Fila")});
        } else {
            c.emplace_back("ConDomPostal", false);
            Domicilio_Por_Defecto(c, "2");
        }
    } else {
        // Nothing is deleted on this path; the sending consists of the inserted row alone.
        Por_Defecto(c);
        Domicilio_Por_Defecto(c, "");
        c.emplace_back("ConDomPostal", false);
        Domicilio_Por_Defecto(c, "2");
    }
    Insertar_Fila(cn, "Envios_de_legajos", c);
    if (moverCondominos) {
        // The copy must come before the deletion, which empties its source. Unlike the single rows
        // above, every co-owner of the plate is taken.
        cn.Execute("INSERT INTO Condominos_Legajos_Enviados (Dominio, CodDoc, NroDoc, Parte, "
                   "Titular) SELECT Dominio, CodDoc, NroDoc, Parte, Titular FROM Condominos "
                   "WHERE Dominio = ? ORDER BY rowid",
                   {d.Dominio});
        cn.Execute("DELETE FROM Condominos WHERE Dominio = ?", {d.Dominio});
    }
    // Has to stay last: the deletions above take effect only together with the inserted copies.
    transaccion.Commit();
    return true;
}

} // namespace remittances
