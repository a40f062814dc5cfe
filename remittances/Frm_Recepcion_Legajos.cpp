/*
 * Records a dossier that comes in and, when it answers a sending old enough, undoes that sending.
 * Opening the panel only pre-fills it; the operation looks up the plate's first sending again,
 * decides on the restoration with the date the clerk finally chose, and writes everything in one
 * transaction. Putting the vehicle back uses up the sending and the co-owners set aside with it,
 * so a snapshot serves once.
 */
#include "remittances/Frm_Recepcion_Legajos.h"

#include "core/Calendario.h"
#include "core/Parametros.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/data/Connection.h"
#include "remittances/Legajos.h"

namespace remittances {

namespace {

using forms::MsgBoxStyle;

// The plate's first sending in the order they were recorded; nothing when it has none.
std::optional<data::QueryResult> Primer_Envio(data::Connection& cn, const std::string& dominio) {
    // The rowid comes back as Fila so that Restaurar can delete exactly this sending and leave
    // later ones of the plate.
    return Fila(
        cn,
        "SELECT rowid AS Fila, * FROM Envios_de_legajos WHERE Dominio = ? ORDER BY rowid LIMIT 1",
        dominio);
}

// Puts the vehicle, its addresses and its co-owners back on the roll from the sending.
void Restaurar(data::Connection& cn, const data::QueryResult& envio, const std::string& dominio) {
    // Clears what the plate has on the roll now, except a vehicle row with CodEstado 'V', and
    // rebuilds it from the snapshot. It opens no transaction, so the caller must hold one.
    cn.Execute("DELETE FROM RNAVehiculos WHERE Dominio = ? AND CodEstado <> 'V'", {dominio});
    Campos vehiculo = {{"Dominio", envio.Get(0, "Dominio")}};
    for (const char* campo : kCamposVehiculo) {
        vehiculo.emplace_back(campo, envio.Get(0, campo));
    }
    Insertar_Fila(cn, "RNAVehiculos", vehiculo);

    cn.Execute("DELETE FROM RNAUbicacion WHERE Dominio = ?", {dominio});
    Campos domicilio = {{"Dominio", envio.Get(0, "Dominio")}};
    for (const char* campo : kCamposDomicilio) {
        domicilio.emplace_back(campo, envio.Get(0, campo));
    }
    Insertar_Fila(cn, "RNAUbicacion", domicilio);

    if (envio.Get(0, "ConDomPostal").AsBool()) {
        cn.Execute("DELETE FROM RNAUbicacion_Postal WHERE Dominio = ?", {dominio});
        Campos postal = {{"Dominio", envio.Get(0, "Dominio")}};
        for (const char* campo : kCamposDomicilio) {
            // The snapshot holds each postal field under the name of the main address field with a
            // 2 added.
            postal.emplace_back(campo, envio.Get(0, std::string(campo) + "2"));
        }
        Insertar_Fila(cn, "RNAUbicacion_Postal", postal);
    }

    // The co-owners kept aside by the sending come back, replacing whatever the plate has now.
    const bool hayCondominos =
        !cn.Query("SELECT 1 FROM Condominos_Legajos_Enviados WHERE Dominio = ? LIMIT 1", {dominio})
             .Empty();
    // With nobody set aside, the co-owners the plate has now stay.
    if (hayCondominos) {
        cn.Execute("DELETE FROM Condominos WHERE Dominio = ?", {dominio});
        cn.Execute("INSERT INTO Condominos (Dominio, CodDoc, NroDoc, Parte, Titular) SELECT "
                   "Dominio, CodDoc, NroDoc, Parte, Titular FROM Condominos_Legajos_Enviados "
                   "WHERE Dominio = ? ORDER BY rowid",
                   {dominio});
        cn.Execute("DELETE FROM Condominos_Legajos_Enviados WHERE Dominio = ?", {dominio});
    }
    cn.Execute("DELETE FROM Envios_de_legajos WHERE rowid = ?", {envio.Get(0, "Fila")});
}

} // namespace

Frm_Recepcion_Legajos::Frm_Recepcion_Legajos(core::Program& program)
    : Frm_Legajos(program, "Frm_Recepcion_Legajos", kTextosRecepcion) {}

void Frm_Recepcion_Legajos::Form_Load() {
    Frm_Legajos::Form_Load();
    dias_tolerancia = core::Leer_Dias_Tolerancia(Programa());
}

bool Frm_Recepcion_Legajos::Controlar_Dominio(const std::string& dominio) {
    core::Program& p = Programa();
    const std::optional<data::QueryResult> envio =
        Primer_Envio(p.DataEnvironment1().OpenConnection(), dominio);
    const std::optional<basic::Date> recibido = DTP_Fecha_Pedido.Value();
    if (envio && recibido && !envio->Get(0, "Fecha_Pedido").IsNull()) {
        const basic::Date limite =
            core::Sumar_Dias_Habiles(p, envio->Get(0, "Fecha_Pedido").AsDate(), dias_tolerancia);
        // The limit day itself counts: with a limit on the 10th, a date on the 10th pre-fills the
        // panel and one on the 9th leaves it alone. Either way the panel opens.
        if (recibido->DatePart() >= limite) {
            Prellenar(*envio);
        }
    }
    return true;
}

bool Frm_Recepcion_Legajos::Operacion(const Datos_Legajo& d) {
    core::Program& p = Programa();
    data::Connection& cn = p.DataEnvironment1().OpenConnection();
    const std::optional<data::QueryResult> envio = Primer_Envio(cn, d.Dominio);
    bool restaurar = false;
    if (envio && !envio->Get(0, "Fecha_Pedido").IsNull()) {
        const basic::Date enviado = envio->Get(0, "Fecha_Pedido").AsDate().DatePart();
        const basic::Date limite = core::Sumar_Dias_Habiles(p, enviado, dias_tolerancia);
        // A sending of a plate that was not on the roll holds no vehicle to put back: the
        // reception is only recorded.
        if (d.Fecha_Pedido >= limite && envio->Get(0, "Registrado").AsBool()) {
            restaurar = true;
            // These are calendar days, while the limit is in working days: sent on the 1st and
            // received on the 11th shows 10.
            const auto dias = static_cast<long long>(d.Fecha_Pedido.Serial() - enviado.Serial());
            MsgBox("El legajo de este vehículo fue enviado hace " + std::to_string(dias) +
                       " dias. Se recuperarán sus datos",
                   MsgBoxStyle::Critical);
        }
    }
    // Refused before the first write, so nothing stored changes.
    if (Movimiento_Reciente(cn, "R", d)) {
        MsgBox("Usted recientemente ha cargado una Recepción de legajos para este vehículo",
               MsgBoxStyle::Critical);
        return false;
    }
    data::Transaction transaccion(cn);
    // Earlier receptions of the plate go, so it keeps one 'R' row; other movement types are not
    // touched.
    cn.Execute("DELETE FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'R' AND Dominio = ?",
               {d.Dominio});
    Campos recepcion = Campos_del_Panel(d);
    // 'E' marks a reception that restores the vehicle, 'R' one that is only recorded.
    recepcion.emplace_back("EstadoOperacion", restaurar ? "E" : "R");
    recepcion.emplace_back("TipoMovimiento", "R");
    Insertar_Fila(cn, "Recep_Devol_de_legajos", recepcion);
    if (restaurar) {
        Restaurar(cn, *envio, d.Dominio);
    }
    transaccion.Commit();
    return true;
}

} // namespace remittances
