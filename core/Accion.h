#pragma once
// One clerk's action, in the one shape every writing action of the office takes:
//
//   1. its moment is read once, through the clock's guard, when the action starts (a refusal
//      ends the action before anything is written); while the action lives the commands' and
//      reports' today is the moment's date, also across midnight;
//   2. its writes run with the information messages held, in one transaction that stamps the
//      clock with the moment first;
//   3. should a write fail, the transaction is rolled back, every recordset it touched is
//      brought back to what the database holds (the data environment says which), the held
//      messages are dropped and the error goes on to be shown alone;
//   4. after the commit the held messages show in their order; the caller prints after that.
//
//     core::Accion accion(program_);
//     accion.Grabar([&] { Guardar(accion.Momento_()); });
//     Imprimir();

#include "core/Reloj.h"

#include <functional>

namespace core {

class Program;

// Writes that stand or fall together, in one transaction of the program's connection. Should one
// fail, the transaction is rolled back, every recordset the writes touched is brought back to what
// the database holds (the data environment says which; the others stay as they are) and the
// error goes on.
void En_Una_Transaccion(Program& program, const std::function<void()>& escrituras);

class Accion {
public:
    explicit Accion(Program& program);
    ~Accion();
    Accion(const Accion&) = delete;
    Accion& operator=(const Accion&) = delete;

    // The moment of the action: passed to whatever stamps or dates a row of it.
    const Momento& Momento_() const { return momento_; }
    basic::Date Fecha() const { return momento_.Fecha; }
    basic::Date Hora() const { return momento_.Hora; }

    // The action's writes (steps 2 to 4). An action may write in several stages (a question in
    // between decides the next one): each is one call, one commit.
    void Grabar(const std::function<void()>& escrituras);

private:
    Program& program_;
    Momento momento_;
    Accion* exterior_;
};

} // namespace core
