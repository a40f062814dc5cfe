#pragma once
// What the tests of the collection screens share: the debt engine's fixture (agent, roll, debt,
// payments, rates, moratorium), screens shown modally as the menu shows them with a script that
// plays the clerk, and the screenshot of a screen drawn by the Qt view.

#include "engine/CobroFixture.h"

#include "platform/forms/UserActions.h"

#include <functional>
#include <string>

namespace cobranzatest {

using namespace enginetest;
namespace ft = forms::user;

// Draws the form with the Qt view (offscreen) and writes build/screenshots/<Form>.png.
void Captura(forms::Form& form);

class CobranzaTest : public CobroTest {
protected:
    static Date Vto1(int anio, int cuota) { return DateSerial(anio, 2 * cuota - 1, 10); }
    static Date Vto2(int anio, int cuota) { return DateSerial(anio, 2 * cuota - 1, 24); }

    // A daily rate of 0,1 % in every month of the years.
    void Tasas(int desde, int hasta) {
        static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int anio = desde; anio <= hasta; ++anio) {
            for (int mes = 1; mes <= 12; ++mes) {
                Tasa(anio, mes, 0.1, kDias[mes - 1]);
            }
        }
    }

    // Unpaid instalments of a plate, with their calendar due dates.
    void Impagas(const std::string& dominio, int anio, std::initializer_list<int> cuotas,
                 double importe = 100) {
        for (int c : cuotas) {
            Deuda_Impaga(dominio, anio, c, importe, Vto1(anio, c), Vto2(anio, c));
        }
    }
    void Multa(const std::string& dominio, int anio, int cuota, double importe = 50,
               const std::string& marca = "A") {
        Deuda_Impaga(dominio, anio, cuota, importe, DateSerial(anio, 1, 31),
                     DateSerial(anio, 1, 31), marca);
    }

    // Shows the screen modally; `durante` plays the clerk, then the exit button closes it
    // when it is still open.
    template <class Pantalla> void Mostrar(const std::function<void(Pantalla&)>& durante) {
        Pantalla pantalla(program());
        host.WhenShown(pantalla.Name(), [&durante](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            if (p.IsLoaded()) {
                ft::Click(p.Cmd_Salir);
            }
        });
        host.Guard([&pantalla] { pantalla.ShowModal(); });
    }

    std::vector<std::string> Mensajes() const { return host.MessageTexts(); }
};

} // namespace cobranzatest
