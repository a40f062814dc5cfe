#pragma once
// What the two payment screens of items received from the tax office share (a plan cancellation,
// a certificate): a search in the items received by fax, then in the tax office's answers, then
// the offer to enter the item from the paper original; the found, original and search states;
// and the acceptance, which writes one payment row into `RNAPagos` and removes the item it pays,
// in one transaction.
//
// The item paid must still stand when the payment is written: should the fax row or the answer
// shown have gone meanwhile (paid or deleted elsewhere, or this very item already accepted),
// nothing is written and the screen says so.
//
// The origin written with the payment is what the undo of a payment relies on: "P" or "C" for
// the fax row, "R" and the remittance number for an answer, "A" for an original.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {
class Program;
}

namespace collection {

class Pago_de_Comprobante : public forms::Form {
public:
    forms::Frame Fra_elegir{*this, "Fra_elegir"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};
    forms::Label Lbl_error{*this, "Lbl_error"};
    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::Frame Fra_encontrados{*this, "Fra_encontrados"};
    forms::Label Label3{Fra_encontrados, "Label3"};
    forms::TextBox txtDominio{Fra_encontrados, "txtDominio"};
    forms::Label Label4{Fra_encontrados, "Label4"};
    forms::TextBox txtImpuesto{Fra_encontrados, "txtImpuesto"};
    forms::Label Label5{Fra_encontrados, "Label5"};
    forms::DatePicker DTP_Fecha_vto{Fra_encontrados, "DTP_Fecha_vto"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Lbl_Total{*this, "Lbl_Total"};
    forms::CheckBox Chk_Negativa_pago{*this, "Chk_Negativa_pago"};
    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // True while the entry shows an item found by the search (its data read-only).
    bool Comprobante_Encontrado = false;
    // True when the item shown comes from an answer of the tax office.
    bool Desde_Remito = false;
    // The origin written with the payment.
    std::string Origen_Pago;

protected:
    Pago_de_Comprobante(core::Program& program, std::string name, std::string caption);

    // Places the shared controls; the screen's own rows of the entry frame start at `filaPropia`.
    void Disponer_Comun();
    void Form_Activate() override;

    // ---- What each screen supplies ----
    virtual forms::DatePicker& Fecha_Sello() = 0;
    virtual forms::TextBox& Caja_Clave() = 0;
    // The search's own checks before any lookup; false after the refusal.
    virtual bool Antes_de_Buscar() = 0;
    enum class Busqueda { Mostrada, Rechazada, No_Encontrada };
    virtual Busqueda Buscar_en_Fax() = 0;
    virtual Busqueda Buscar_en_Respuestas() = 0;
    virtual void Preguntar_Original() = 0;
    // The checks of Accept before the duplicates; false after the refusal.
    virtual bool Controles_Aceptar() = 0;
    // True when an earlier payment or declaration of the voucher refuses this one (after the
    // refusals).
    virtual bool Duplicado() = 0;
    // The payment row's fields.
    virtual void Llenar_Pago(data::Recordset& pago) = 0;
    // Deletes the fax row shown; false when it is no longer there.
    virtual bool Eliminar_Fax() = 0;
    virtual const char* Comando_Fax() const = 0;
    virtual const char* Fuente_Perdida() const = 0;
    // Empties the screen's boxes after a payment.
    virtual void Limpiar_tras_Pago() = 0;
    // What the screen does on returning to the search state beyond the shared steps.
    virtual void Al_Volver_a_Buscar() {}

    // ---- Shared steps ----
    // An amount of the item found: the box that shows it and the value the item holds.
    struct Importe_Encontrado {
        forms::TextBox* caja = nullptr;
        basic::Currency valor;
    };
    // The found state: heading, amounts, total, frames; `respuesta` the answer's remittance and
    // item when the item comes from an answer. Each amount shows at the cent, as it is collected
    // and declared, and the total adds those cent values.
    void Mostrar_Encontrado(const std::string& cartel,
                            const std::vector<Importe_Encontrado>& importes,
                            std::optional<std::pair<data::Value, data::Value>> respuesta);
    // The amount the payment row stores for a box: the value the item found holds, unchanged (an
    // undo gives the item back as it was), or for an original the amount typed, at the cent.
    basic::Currency Importe_del_Pago(const forms::TextBox& caja, basic::Currency tipeado) const;
    // A voucher not on record, typed from its paper original (origin "A"): heading and frames,
    // the entry open for typing.
    void Mostrar_Original(const std::string& cartel);
    // The payment date is later than the due date.
    bool Vencido(const data::Field& vto);
    // The answers of one kind for the voucher; the first stands current.
    data::Recordset& Respuestas(std::int32_t comprobante, const char* tipo);
    // The search state.
    void Volver_a_Buscar();

    core::Program& program_;

private:
    // A plate typed in the entry that is not one is refused (an empty box passes).
    void txtDominio_LostFocus();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    bool Eliminar_Respuesta();

    // The answer shown: its remittance and item number.
    std::optional<std::pair<data::Value, data::Value>> respuesta_;
    // The amounts of the item shown (none for an original).
    std::vector<Importe_Encontrado> encontrados_;
};

// The office's format of a shown total ("1.234,50").
std::string Texto_Total(basic::Currency total);

} // namespace collection
