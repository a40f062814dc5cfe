// The debt clearance of a plate: its window, and its decision table as a table of cases (what is
// on file, the boxes shown in order with their answers, whether the caller may go on and the
// verdict letter).

#include "CierreFixture.h"

#include "transfers/Controlar_Deuda_Dominio.h"

#include <functional>

namespace {

using namespace cierretest;
using transfers::Llamador;

constexpr const char* kPlaca = "AAA111";
// Passed to the clearance as the second plate unless a case names another. What is filed under it
// counts for kPlaca too: a payment of M0123456 alone clears AAA111 in PagoDeLaOtraPlacaCuenta.
constexpr const char* kVieja = "M0123456";

// Today is Wednesday 21/12/2005; anchored today, the window starts on Monday 19/12.
const Date kInicio = DateSerial(2005, 12, 19);
// The Sunday just before the window opens. Together with kInicio it pins the boundary as
// inclusive: a payment of 19/12 clears the plate, the same payment of 18/12 does not.
const Date kAntes = DateSerial(2005, 12, 18);

// One row of the decision table. DecisionTest lets preparar fill the database, queues cajas with
// their answers, calls the clearance as llamador and compares the outcome with continuar and
// letra.
struct Caso {
    const char* nombre;
    // Takes the fixture as an argument because the table is built apart from any running test; the
    // rows are written when the test body calls it on itself.
    std::function<void(CierreTest&)> preparar;
    Llamador llamador;
    // Each box in order: a part of its text and the answer given.
    std::vector<std::pair<std::string, MsgBoxResult>> cajas;
    // Independent of letra: an unpaid certificate beside a debt-free answer gives false with "L",
    // while a pending request answered with Yes gives true with an empty letter.
    bool continuar;
    std::string letra;
    std::string otro = kVieja;
};

const MsgBoxResult OK = MsgBoxResult::OK;
const MsgBoxResult Si = MsgBoxResult::Yes;
const MsgBoxResult No = MsgBoxResult::No;
const Llamador T = Llamador::Transferencia;
const Llamador B = Llamador::Baja;

const char* const kNada =
    "Debe solicitar el informe de la deuda a Rentas, o ingresar un pago x Fax";
const char* const k48 = "Se ha solicitado el informe de deuda pero aún no se cumplen las 48 hs "
                        "para ser respondido \r\nDeberá cerrar el trámite cuando llegue la "
                        "respuesta, o cargar un Certificado x Fax, o Cargar pagos";
const char* const kImpagos = "Hay alguno/s comprobantes impagos\r\nIngrese el pago";
const char* const kPagosEImpagos =
    "Si bien se han encontrado pagos, aún quedan alguno/s comprobantes impagos\r\nIngrese el pago";
const char* const kLibreDeuda = "Aunque se encontró deuda impaga, se encontró un comprobante "
                                "<<Libre Deuda>> que permite continuar con la operación.";
// Carries the remittance number used in Pendiente. If that number changes, this text and the count
// at the end of DecisionTest must change with it.
const char* const kPendiente39 = "Se ha solicitado un informe de deuda en el remito Nº 39 y aún "
                                 "no ha sido cargado el disquette de respuesta\r\n ¿Deséa "
                                 "continuar?";

// A remittance 40 issued on the window's first day and answered, holding no request; an earlier
// one (39) still waiting with a request of the plate.
void Pendiente(CierreTest& t, const std::string& dominio = kPlaca) {
    t.Remito(39, DateSerial(2005, 12, 1));
    // The answer date on this remittance is needed for the question about 39 to appear. In
    // PrimerRemitoSinResponderNoHayPendiente remittance 40 stays unanswered and, with the same
    // request in 39, the clearance reports that nothing is known.
    t.Remito(40, kInicio, DateSerial(2005, 12, 20));
    t.Solicitud(39, dominio);
}

const std::vector<Caso>& Casos() {
    // Many neighbouring rows differ in a single fact, such as a date, a flag or the caller, so a
    // failing row points to the rule that moved. Keep that when adding one.
    static const std::vector<Caso> casos = {
        {"PagoDelPrimerDiaCuenta",
         [](CierreTest& t) { t.Pago(kPlaca, kInicio); },
         T,
         {},
         true,
         "P"},
        {"PagoDelDiaAnteriorNoCuenta",
         [](CierreTest& t) { t.Pago(kPlaca, kAntes); },
         T,
         {{kNada, OK}},
         false,
         ""},
        {"UnaMultaPagadaNoCuenta",
         [](CierreTest& t) { t.Pago(kPlaca, kInicio, "M"); },
         T,
         {{kNada, OK}},
         false,
         ""},
        {"UnPagoSinTipoNoCuenta",
         [](CierreTest& t) { t.Pago(kPlaca, kInicio, data::Value()); },
         T,
         {{kNada, OK}},
         false,
         ""},
        {"DosMultasPagadasCuentan",
         [](CierreTest& t) {
             // One paid fine leaves the plate uncleared in UnaMultaPagadaNoCuenta, yet two of them
             // clear it with "P". The number of payments matters here as well as their type.
             t.Pago(kPlaca, kInicio, "M");
             t.Pago(kPlaca, kInicio, "M");
         },
         T,
         {},
         true,
         "P"},
        {"PrimeroDeDosNegadoDaN",
         [](CierreTest& t) {
             // The order of these two rows is the point of the case: the negative one stored first
             // gives "N". The next case swaps them and gets "P", and a lone negative payment gives
             // "P" as well.
             t.Pago(kPlaca, kInicio, "D", true);
             t.Pago(kPlaca, kInicio, "D", false);
         },
         T,
         {},
         true,
         "N"},
        {"SegundoDeDosNegadoNoCuenta",
         [](CierreTest& t) {
             t.Pago(kPlaca, kInicio, "D", false);
             t.Pago(kPlaca, kInicio, "D", true);
         },
         T,
         {},
         true,
         "P"},
        {"UnaCuotaNegadaDaP",
         [](CierreTest& t) { t.Pago(kPlaca, kInicio, "D", true); },
         T,
         {},
         true,
         "P"},
        {"LaBajaNoMiraLaNegativa",
         [](CierreTest& t) {
             // Same payments as PrimeroDeDosNegadoDaN, but asked for a deregistration: the caller
             // may still go on, and the letter stays empty instead of "N".
             t.Pago(kPlaca, kInicio, "D", true);
             t.Pago(kPlaca, kInicio, "D", false);
         },
         B,
         {},
         true,
         ""},
        {"PagoDeclaradoCobradoCuenta",
         [](CierreTest& t) { t.Declarado(kPlaca, kInicio, "D", true); },
         T,
         {},
         true,
         "P"},
        {"PagoDeclaradoNoCobradoNoCuenta",
         [](CierreTest& t) { t.Declarado(kPlaca, kInicio, "D", false); },
         T,
         {{kNada, OK}},
         false,
         ""},
        {"ComprobanteDeclaradoSinImporteLibraDeuda",
         [](CierreTest& t) { t.Declarado(kPlaca, kAntes, "C", false, 0, kInicio); },
         T,
         {},
         true,
         "L"},
        {"PagoDeLaOtraPlacaCuenta",
         [](CierreTest& t) { t.Pago(kVieja, kInicio); },
         T,
         {},
         true,
         "P"},
        {"SinOtraPlacaNadaCoincide",
         [](CierreTest& t) { t.Pago(kVieja, kInicio); },
         T,
         {{kNada, OK}},
         false,
         "",
         transfers::kSinOtroDominio},
        {"CertificadoLibreDeudaYPagos",
         [](CierreTest& t) {
             // With a certificate of amount 0 and a payment both inside the window, the payment
             // decides the letter: "P", not "L".
             t.Certificado(kPlaca, 555, 0, kInicio);
             t.Pago(kPlaca, kInicio);
         },
         T,
         {},
         true,
         "P"},
        {"CuotaImpagaYRespuestaLibreDeuda",
         [](CierreTest& t) {
             // The unpaid instalment is listed first and then overruled by the debt-free answer,
             // so two boxes appear and the caller goes on with "L".
             t.Cuota_Impaga(kPlaca, 2005, 3);
             t.Respuesta(kPlaca, kInicio, true);
         },
         T,
         {{"Comprobante/s Impago/s:\r\n - Cuota 3/2005", OK}, {kLibreDeuda, OK}},
         true,
         "L"},
        {"CertificadoImpagoYRespuestaLibreDeuda",
         [](CierreTest& t) {
             // Unlike the unpaid instalment above, an unpaid certificate is not overruled by the
             // debt-free answer. The list is shown without the box that lets the operation
             // continue, and the caller is stopped although the letter is "L".
             t.Certificado(kPlaca, 777, 120.5, kInicio);
             t.Respuesta(kPlaca, kInicio, true);
         },
         T,
         {{"Comprobante/s Impago/s:\r\n - Cert. Nº 777", OK}},
         false,
         "L"},
        {"SoloPendiente_Si",
         [](CierreTest& t) { Pendiente(t); },
         T,
         {{kPendiente39, Si}},
         true,
         ""},
        {"SoloPendiente_No",
         [](CierreTest& t) { Pendiente(t); },
         T,
         {{kPendiente39, No}},
         false,
         ""},
        {"PendienteDeLaOtraPlaca",
         [](CierreTest& t) { Pendiente(t, kVieja); },
         T,
         {{kPendiente39, Si}},
         true,
         ""},
        {"PrimerRemitoSinResponderNoHayPendiente",
         [](CierreTest& t) {
             t.Remito(39, DateSerial(2005, 12, 1));
             t.Remito(40, kInicio);
             t.Remito(41, DateSerial(2005, 12, 20), DateSerial(2005, 12, 20));
             t.Solicitud(39, kPlaca);
         },
         T,
         {{kNada, OK}},
         false,
         ""},
        {"ImpagoYPendiente_Si",
         [](CierreTest& t) {
             // The question about the pending request comes between the notice of unpaid items and
             // their list. Its Yes lets the caller go on despite the unpaid certificate; the same
             // data answered with No is tried in TheBoxesOfTheTableCarryTheirIconAndTitle.
             Pendiente(t);
             t.Certificado(kPlaca, 777, 120.5, kInicio);
         },
         T,
         {{kImpagos, OK}, {kPendiente39, Si}, {"Comprobante/s Impago/s:\r\n - Cert. Nº 777", OK}},
         true,
         ""},
        {"NadaEnUnaTransferencia", [](CierreTest&) {}, T, {{kNada, OK}}, false, ""},
        {"NadaEnUnaBajaOfreceLaSolicitud",
         [](CierreTest&) {},
         B,
         {{"¿Deséa crear una solicitud de deuda", No}},
         false,
         ""},
        {"BajaConImpagoSinNadaMasTambienOfrece",
         [](CierreTest& t) { t.Cuota_Impaga(kPlaca, 2005, 4); },
         B,
         {{kImpagos, OK},
          {"Comprobante/s Impago/s:\r\n - Cuota 4/2005", OK},
          {"¿Deséa crear una solicitud de deuda", No}},
         false,
         ""},
        {"RespuestaVencidaSola_48hs",
         [](CierreTest& t) { t.Respuesta(kPlaca, kAntes, true); },
         T,
         {{k48, OK}},
         false,
         ""},
        {"RespuestaNoExcluyePendiente",
         [](CierreTest& t) {
             // The outdated answer takes precedence: the pending request of remittance 39 is
             // there, but the 48-hour box is shown in place of the question.
             Pendiente(t);
             t.Respuesta(kPlaca, kAntes, true);
         },
         T,
         {{k48, OK}},
         false,
         ""},
        {"PagosEImpagos",
         [](CierreTest& t) {
             // A valid payment does not outweigh an unpaid instalment: the wording changes from
             // kImpagos to kPagosEImpagos, the caller is stopped and no letter is given.
             t.Pago(kPlaca, kInicio);
             t.Cuota_Impaga(kPlaca, 2005, 5);
         },
         T,
         {{kPagosEImpagos, OK}, {"Comprobante/s Impago/s:\r\n - Cuota 5/2005", OK}},
         false,
         ""},
        {"ListadoDeCadaGrupo",
         [](CierreTest& t) {
             // This outdated answer adds nothing to the list, and the 48-hour box does not appear
             // because other answers fall inside the window. The list then comes alone, without
             // kImpagos before it.
             t.Respuesta(kPlaca, kAntes, true);
             t.Cuota_Impaga(kPlaca, 2004, 6);
             t.Certificado(kVieja, 778, 10, kInicio);
             t.Can_Plan(kPlaca, 77, 2003, kInicio);
             // The number of a "P" answer is split after its fourth digit: "2004000123" is listed
             // as resolution 000123 of year 2004, leading zeros kept.
             t.Respuesta(kPlaca, kInicio, false, "P", "2004000123");
             t.Respuesta(kPlaca, kInicio, false, "C", "99");
             // Type "X" has no line in the expected list. When it is the sole unpaid item, as in
             // the next case, the clearance says that the unpaid items cannot be listed.
             t.Respuesta(kPlaca, kInicio, false, "X", "1");
         },
         T,
         {{"Comprobante/s Impago/s:\r\n - Cuota 6/2004\r\n - Cert. Nº 778\r\n - Can.Plan. Resol. "
           "77 Año 2003\r\n - Can.Plan. Resol. 000123 Año 2004\r\n - Cert. Nº 99",
           OK}},
         false,
         ""},
        {"ImpagosQueNoSePuedenListar",
         [](CierreTest& t) { t.Respuesta(kPlaca, kInicio, false, "X", "1"); },
         T,
         {{"Hay impagos pero no se pueden listar", OK}},
         false,
         ""},
    };
    return casos;
}

// WithParamInterface adds the case to a fixture that already is a test class; TestWithParam would
// bring in a second testing::Test base.
class DecisionTest : public CierreTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(DecisionTest, BoxesVerdictAndLetter) {
    const Caso& c = GetParam();
    c.preparar(*this);
    // Queued before the call, because the clearance needs its answers while it runs. The order in
    // cajas is the order in which the boxes must come up.
    for (const auto& [texto, respuesta] : c.cajas) {
        host.ExpectMessage(texto, respuesta);
    }
    // A bare form named after the calling screen is enough for the clearance, so the table runs
    // without opening either real screen.
    forms::Form pantalla(host, c.llamador == T ? "Frm_Transferencia2" : "Frm_Bajas");
    const transfers::Resultado_Control_Deuda r =
        transfers::Controlar_Deuda_Dominio(pantalla, program(), kPlaca, c.otro, Hoy(), c.llamador);
    EXPECT_EQ(r.continuar, c.continuar);
    EXPECT_EQ(r.letra, c.letra);
    // ASSERT rather than EXPECT: the loop below indexes the messages by case, and with fewer boxes
    // shown than expected it would read past the end.
    ASSERT_EQ(host.Messages().size(), c.cajas.size());
    for (std::size_t i = 0; i < c.cajas.size(); ++i) {
        EXPECT_NE(host.Messages()[i].text.find(c.cajas[i].first), std::string::npos)
            << host.Messages()[i].text;
    }
    // Nothing is written by the clearance itself.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM Solicitudes_Deuda"),
              Contar("SELECT COUNT(*) FROM Solicitudes_Deuda WHERE Nro_Remito = 39"));
}

// The case name becomes part of the test name, so it must be unique and made of ASCII letters,
// digits and underscores; GoogleTest rejects others when it registers the suite.
INSTANTIATE_TEST_SUITE_P(Casos, DecisionTest, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return std::string(info.param.nombre);
                         });

class ControlarDeudaTest : public CierreTest {};

// Counts back over working days, skipping weekends and the dates in Feriados. From Monday 19/12
// the two days are Friday 16 and Thursday 15; from Tuesday 27/12, with Monday 26 a holiday, they
// are Friday 23 and Thursday 22.
TEST_F(ControlarDeudaTest, TheWindowStartsTwoWorkingDaysBeforeTheAnchor) {
    struct {
        Date ancla;
        Date inicio;
    } const casos[] = {
        {DateSerial(2005, 12, 19), DateSerial(2005, 12, 15)}, // Monday -> Thursday
        {DateSerial(2005, 12, 21), DateSerial(2005, 12, 19)}, // Wednesday -> Monday
        {DateSerial(2005, 12, 24), DateSerial(2005, 12, 22)}, // Saturday -> Thursday
        {DateSerial(2005, 12, 27), DateSerial(2005, 12, 22)}, // Tuesday over Christmas Monday
    };
    // Stored before the loop without disturbing the first three cases, whose anchors all lie
    // before 26/12.
    Db().Execute("INSERT INTO Feriados VALUES (?)", {DateSerial(2005, 12, 26)});
    for (const auto& c : casos) {
        EXPECT_EQ(transfers::Inicio_Ventana(program(), c.ancla), c.inicio)
            << basic::ToIsoText(c.ancla);
    }
}

TEST_F(ControlarDeudaTest, TheBoxesOfTheTableCarryTheirIconAndTitle) {
    Pendiente(*this);
    Certificado(kPlaca, 777, 120.5, kInicio);
    host.ExpectMessage(kImpagos);
    // No does not cut the sequence short: the list of unpaid items still follows as the third box,
    // and the result is false where Yes would give true.
    host.ExpectMessage(kPendiente39, MsgBoxResult::No);
    host.ExpectMessage("Comprobante/s Impago/s:");
    forms::Form pantalla(host, "Frm_Transferencia2");
    EXPECT_FALSE(transfers::Controlar_Deuda_Dominio(pantalla, program(), kPlaca, kVieja, Hoy(), T)
                     .continuar);
    const auto& m = host.Messages();
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].title, "No se puede cerrar el Trámite");
    EXPECT_EQ(m[0].icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(m[1].title, "Remito aún no Respondido");
    EXPECT_EQ(m[1].icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(m[1].buttons, forms::MsgBoxButtons::YesNo);
    EXPECT_EQ(m[1].defaultButton, 1);
    EXPECT_EQ(m[2].icon, forms::MsgBoxIcon::Information);
}

// Filing the request does not clear the plate. The result is still false after Yes, since a
// request on file is not an answer; what changes is the one row of type "B".
TEST_F(ControlarDeudaTest, ADeregistrationOfWhichNothingIsKnownFilesTheRequestOnYes) {
    host.ExpectMessage("¿Deséa crear una solicitud de deuda", MsgBoxResult::Yes);
    host.ExpectMessage("La solicitud de deuda se agregó al remito");
    forms::Form pantalla(host, "Frm_Bajas");
    EXPECT_FALSE(
        transfers::Controlar_Deuda_Dominio(pantalla, program(), kPlaca, "X", Hoy(), B).continuar);
    const auto filas = Filas("SELECT Dominio, Tipo_Solicitud FROM Solicitudes_Deuda");
    ASSERT_EQ(filas.rows.size(), 1U);
    EXPECT_EQ(filas.Get(0, "Dominio").AsText(), kPlaca);
    EXPECT_EQ(filas.Get(0, "Tipo_Solicitud").AsText(), "B");
}

// Both sides of the limit: from 1/3 to 31/3 are 30 days, still on time; 1/4 is the 31st day and
// late.
TEST_F(ControlarDeudaTest, LatenessIsMoreThanThirtyDays) {
    const Date acto = DateSerial(2005, 3, 1);
    EXPECT_FALSE(transfers::Presentacion_Tardia(acto, DateSerial(2005, 3, 31)));
    EXPECT_TRUE(transfers::Presentacion_Tardia(acto, DateSerial(2005, 4, 1)));
}

} // namespace
