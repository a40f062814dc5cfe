#include "collection/Registro_de_Pagos.h"

#include "collection/Reglas_de_Cobro.h"
#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "engine/Comandos.h"
#include "engine/Transaccion.h"
#include "platform/basic/Text.h"

namespace collection {

namespace {

// Thrown inside the transaction to roll it back when an item is no longer owed.
struct Sin_Deuda {
    Deuda_No_Encontrada item;
};

// Deletes the debt row of the plate, year and number; false when there is none.
bool Quitar_Deuda(core::Program& program, const std::string& dominio, std::int16_t anio,
                  std::int16_t cuota) {
    data::Recordset& deuda = Deuda_de(program, basic::Trim(dominio), anio, cuota);
    if (deuda.Eof()) {
        return false;
    }
    deuda.Delete();
    return true;
}

// A plate is stored as the plate it is: without blanks around it, in capitals (also when it was
// pasted into its box, where the key filter does not turn it).
std::string Dominio_Guardado(const std::string& dominio) {
    return basic::UCase(basic::Trim(dominio));
}

void Agregar_Pago(data::Recordset& pagos, const Pago_a_Registrar& p, basic::Date hoy) {
    pagos.AddNew();
    pagos.Fields("Fechaoperacion") = hoy;
    pagos.Fields("TipoPago") = p.TipoPago;
    pagos.Fields("Dominio") = Dominio_Guardado(p.Dominio);
    pagos.Fields("anio") = p.anio;
    pagos.Fields("Cuota") = p.Cuota;
    pagos.Fields("Impuesto") = p.Impuesto;
    pagos.Fields("Interes_Plan_Cuotas") = basic::Currency();
    pagos.Fields("Interes_fuera_termino") = p.Interes_fuera_termino;
    pagos.Fields("FechaPago") = p.FechaPago;
    pagos.Fields("FechaVto") = Fecha_o_Vacia(p.FechaVto);
    pagos.Fields("NroComprobante") = 0;
    pagos.Fields("origen") = p.origen;
    pagos.Fields("Negativa_Pago") = p.Negativa_Pago;
    pagos.Update();
}

} // namespace

data::Recordset& Deuda_de(core::Program& program, const std::string& dominio, std::int16_t anio,
                          std::int16_t cuota) {
    data::Recordset& deuda = engine::Reabrir(program, "C_Pagar_Recibos");
    deuda.SetFilter("Dominio = ? and Anio = ? and Cuota = ?",
                    {data::Value(dominio), data::Value(anio), data::Value(cuota)});
    return deuda;
}

std::optional<Deuda_No_Encontrada> Registrar_Pagos(core::Program& program,
                                                   const std::vector<Pago_a_Registrar>& pagos) {
    // The moment of the clerk's action, stamped with the payments in one commit.
    core::Accion accion(program);
    const basic::Date hoy = accion.Fecha();
    try {
        accion.Grabar([&] {
            data::Recordset& rsPagos = engine::Reabrir(program, "C_Pagos");
            for (const Pago_a_Registrar& p : pagos) {
                Agregar_Pago(rsPagos, p, hoy);
                if (p.quitar_deuda && !Quitar_Deuda(program, p.Dominio, p.anio, p.Cuota)) {
                    throw Sin_Deuda{{p.anio, p.Cuota}};
                }
            }
        });
    } catch (const Sin_Deuda& falta) {
        return falta.item;
    }
    return std::nullopt;
}

std::vector<Deuda_No_Encontrada> Quitar_Deudas(core::Program& program, const std::string& dominio,
                                               const std::vector<Deuda_No_Encontrada>& items) {
    std::vector<Deuda_No_Encontrada> faltan;
    core::Accion(program).Grabar([&] {
        for (const Deuda_No_Encontrada& item : items) {
            if (!Quitar_Deuda(program, dominio, item.Anio, item.Cuota)) {
                faltan.push_back(item);
            }
        }
    });
    return faltan;
}

void Avisar_Deuda_No_Encontrada(core::Program& program, const Deuda_No_Encontrada& item,
                                bool pagoNoRegistrado) {
    std::string texto = "No se encontro registro de deuda, no se pudo dar de baja la cuota " +
                        std::to_string(item.Cuota) + " año " + std::to_string(item.Anio);
    if (pagoNoRegistrado) {
        texto += "\r\nNo se registró el pago";
    }
    program.Host().MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

} // namespace collection
