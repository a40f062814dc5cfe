// Rectifications of a declared week: what they carry from their basis, what they add, the
// amounts chained on the earlier declarations, and the plate-correction mark.

#include "DeclaracionFixture.h"

#include "declarations/DDJJ_Vehiculos.h"

#include <gtest/gtest.h>

namespace ddjjtest {
namespace {

using V = std::vector<std::string>;

class RectificativaTest : public DeclaracionTest {
protected:
    // Amount, carried amount and slip of each header of the week, in order.
    std::vector<std::string> Cadena() {
        std::vector<std::string> cadena;
        for (const Fila& c : Cabeceras()) {
            cadena.push_back(c.at("Rectificativa").AsText() + " " +
                             c.at("Importe_Recaudado").AsCurrency().ToString() + " " +
                             c.at("Otros_Pagos").AsCurrency().ToString() + " #" +
                             c.at("Nro_Boleta").AsText());
        }
        return cadena;
    }
};

TEST_F(RectificativaTest, EachRectificationDeclaresWhatItAddsBeyondTheEarlierOnes) {
    Cuota_Pagada("ABC123", 2005, 1, 100);
    Semana_2();
    Generar();
    Cuota_Pagada("ABC123", 2005, 2, 30); // entered after the first declaration
    Rectificar();
    EXPECT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.back().lineas, (V{"1|N|ABC123||1/2005-2/2005|130|130,00 "}));
    EXPECT_EQ(vistas.back().total, "130,00");
    Cuota_Pagada("DEF456", 2005, 1, 20);
    Rectificar();
    Rectificar(); // nothing new: it declares 0
    EXPECT_EQ(Cadena(), (V{"0 100 0 #1", "1 30 100 #2", "2 20 30 #3", "3 0 20 #4"}));
    // Only the latest declaration keeps rows: the week's three payments, numbered again.
    std::vector<std::string> filas;
    for (const Fila& d : Detalle()) {
        filas.push_back(d.at("Rectificativa").AsText() + " " + d.at("Nro_Detalle").AsText() + " #" +
                        d.at("Nro_Boleta").AsText() + " " + d.at("Dominio").AsText());
    }
    EXPECT_EQ(filas, (V{"3 1 #4 ABC123", "3 2 #4 ABC123", "3 3 #4 DEF456"}));
    EXPECT_EQ(Contar("RNAPagos"), 0);

    // The screen shows the week's amount as of each header and browses the chain.
    auto& p = Pantalla();
    EXPECT_EQ(p.Lbl_Rectificativa.Caption(), "3");
    EXPECT_TRUE(p.Fra_Rectificativa.Visible());
    EXPECT_EQ(p.Lbl_importe.Caption(), "150,00");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "150,00");
    EXPECT_EQ(p.Lbl_Total.Caption(), "0,00");
    p.UserClick(p.Cmd_rectificativa_ant);
    EXPECT_EQ(p.Lbl_importe.Caption(), "150,00");
    EXPECT_EQ(p.Lbl_Otros_Pagos.Caption(), "130,00");
    EXPECT_EQ(p.Lbl_Total.Caption(), "20,00");
    EXPECT_EQ(p.Sumatoria_de_Otros_Pagos(2, DateSerial(2005, 1, 10), -1), Currency(0));
}

TEST_F(RectificativaTest, APaymentTakesThePlaceOfTheCertificateDeclaredUnpaid) {
    Certificado("GHI789", 555, 80, 5);
    Certificado("GHI789", 556, 10, 0);
    Pago refusada;
    refusada.negativa = Value(true);
    Pagar(refusada);
    Semana_2();
    Generar();
    ASSERT_EQ(Contar("RNA_DDJJ_Detalle"), 3);
    const auto pago_certificado = [this](int numero, double impuesto, double interes) {
        Pago p;
        p.tipo = "C";
        p.dominio = "GHI789";
        p.anio = 0;
        p.cuota = 0;
        p.impuesto = Value(impuesto);
        p.interesFuera = Value(interes);
        p.comprobante = Value(numero);
        p.fechaPago = DateSerial(2005, 1, 14);
        Pagar(p);
    };
    pago_certificado(555, 80, 5);
    pago_certificado(556, 10, 0);
    pago_certificado(556, 10, 0);
    Respuesta("C", "MNO345", "900", 0, true); // loaded since, stating no debt
    host.ExpectMessage(declarations::kMensajeDosPagos);
    Rectificar();
    for (const auto& m : host.Messages()) {
        if (m.text == declarations::kMensajeDosPagos) {
            EXPECT_EQ(m.title, "error");
            EXPECT_EQ(m.icon, forms::MsgBoxIcon::Critical);
        }
    }

    const Fila c = Cabeceras().back();
    EXPECT_EQ(c.at("Rectificativa").AsLong(), 1);
    EXPECT_EQ(c.at("Importe_Recaudado").AsCurrency(), Pesos(105));
    EXPECT_EQ(c.at("cant_pagos").AsLong(), 3);
    EXPECT_EQ(c.at("cant_Certif").AsLong(), 4); // three payments and the answer
    EXPECT_EQ(c.at("Cant_Cuotas_multas").AsLong(), 1);
    EXPECT_EQ(c.at("Cant_no_Cobradas").AsLong(), 2); // the refusal and the answer
    std::vector<std::string> filas;
    for (const Fila& d : Detalle()) {
        filas.push_back(d.at("Tipo_Deuda").AsText() + " " + d.at("NroComprobante").AsText() + " " +
                        (d.at("Cobrado").AsBool() ? "cobrado" : "no") +
                        (d.at("Negativa_Pago").AsBool() ? " negativa" : "") + " " +
                        d.at("Importe").AsCurrency().ToString());
    }
    // The certificate 555 once, collected, with its due date and amounts; both payments of 556
    // stay as they came and its unpaid row is gone; the refused payment again.
    EXPECT_EQ(filas, (V{"C 555 cobrado 80", "C 556 cobrado 10", "C 556 cobrado 10", "C 900 no 0",
                        "D  no negativa 100"}));
    EXPECT_EQ(Detalle("NroComprobante = '555'")[0].at("FechaVto").AsDate(),
              DateSerial(2005, 1, 12));
}

TEST_F(RectificativaTest, APlateCorrectedAfterTheBasisMarksTheRectification) {
    struct Caso {
        Date fecha;
        int hora;
        const char* antes;
        const char* despues;
        bool marca;
    } casos[] = {
        {DateSerial(2005, 1, 17), 9, "ABC123", "ABC124", false}, // before the basis, that day
        {DateSerial(2005, 1, 17), 11, "ABC123", "ABC124", true}, // later that day
        {DateSerial(2005, 1, 18), 8, "ZZZ111", "ABC123", true},  // a later day, the new plate
        {DateSerial(2005, 1, 18), 8, "ZZZ111", "ZZZ222", false}, // another plate
    };
    for (const Caso& caso : casos) {
        Db().Execute("DELETE FROM RNAOperaciones_Modif_Dominio");
        Db().Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                     "Dominio_Despues, Marca_operacion) VALUES (?, ?, ?, ?, 'C')",
                     {caso.fecha, basic::TimeSerial(caso.hora, 0, 0), caso.antes, caso.despues});
        EXPECT_EQ(declarations::Dominio_Modificado(program(), DateSerial(2005, 1, 17),
                                                   basic::TimeSerial(10, 0, 0), "ABC123"),
                  caso.marca)
            << caso.hora << " " << caso.antes << " " << caso.despues;
    }

    // Through the screen: the basis generated at 10:00, a correction at 11:00.
    Cuota_Pagada("ABC123", 2005, 1, 100);
    Cuota_Pagada("ABC123", 2005, 2, 100);
    Semana_2();
    Generar();
    Db().Execute("DELETE FROM RNAOperaciones_Modif_Dominio");
    Db().Execute("INSERT INTO RNAOperaciones_Modif_Dominio (Fecha, hora, Dominio_Antes, "
                 "Dominio_Despues, Marca_operacion) VALUES (?, ?, 'ABC123', 'ABC124', 'C')",
                 {DateSerial(2005, 1, 17), basic::TimeSerial(11, 0, 0)});
    Hoy_Es(DateSerial(2005, 1, 17), 12);
    Rectificar();
    const Fila c = Cabeceras().back();
    EXPECT_TRUE(c.at("Con_modif_dominio").AsBool());
    EXPECT_EQ(c.at("nro_orden_modif").AsLong(), 2);
    EXPECT_EQ(c.at("Hora_Generacion").AsDate(), basic::TimeSerial(12, 0, 0));
}

TEST_F(RectificativaTest, ARefusedRectificationLeavesTheWeekAsItWas) {
    // Week 1 starts on the 3rd: its basis is found like any other.
    Tasas_2005();
    Cuota_Pagada("ABC123", 2005, 1, 100, DateSerial(2005, 1, 4));
    Semana_2();
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    ASSERT_EQ(Pantalla().Lbl_desde.Caption(), "03/01/2005");
    Generar();
    Cuota_Pagada("ABC123", 2005, 2, 30, DateSerial(2005, 1, 5));
    const auto antes = Detalle();
    Rectificar(false);
    EXPECT_EQ(vistas.back().lineas, (V{"1|N|ABC123||1/2005-2/2005|130|130,00 "}));
    EXPECT_EQ(Detalle().size(), antes.size());
    EXPECT_EQ(Cabeceras().size(), 1u);
    EXPECT_EQ(Contar("RNAPagos"), 1);
    EXPECT_EQ(Contador_Boletas(), "1");
    EXPECT_EQ(Contar("RNA_DDJJ_Detalle", "Nro_Semana = -1"), 0);
}

TEST_F(RectificativaTest, NoRectificationBeyondThe255th) {
    Semana_2();
    Generar();
    Db().Execute("INSERT INTO RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Fecha_Hasta, "
                 "Rectificativa, Nro_Boleta) SELECT Nro_Semana, Fecha_Desde, Fecha_Hasta, 255, 2 "
                 "FROM RNA_DDJJ_Cabecera");
    Db().Execute("UPDATE RNA_DDJJ_Cabecera SET Rectificativa = 254 WHERE Nro_Boleta = 1");
    Pantalla().UserClick(Pantalla().Cmd_Semana_Siguiente);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    host.ExpectMessage(declarations::kMensajeDemasiadasRectificativas);
    Pantalla().UserClick(Pantalla().Cmd_Generar_Rectificativa);
    EXPECT_EQ(Cabeceras().size(), 2u);
}

} // namespace
} // namespace ddjjtest
