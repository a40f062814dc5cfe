// The remittance's file and printed form, and the loading of the tax office's answer, through the
// screen's buttons.

#include "remittances/Archivo_Remito.h"
#include "remittances/Frm_Solicitudes_Deuda.h"

#include "RemitosFixture.h"

#include "platform/basic/Windows1252.h"
#include "support/SincronizadorSimulado.h"

#include <gtest/gtest.h>

namespace {

using namespace remitostest;
using forms::MsgBoxResult;
using remittances::Frm_Solicitudes_Deuda;

// The first thing Cmd_re_impresion asks, before the file dialog, so these tests queue its answer
// ahead of anything else a click needs.
constexpr const char* kPregunta = "¿Está seguro de querer generar el Diskette e Imprimir?";

// Starts from a single remittance, number 1, dated Hoy(), which the expected files show to be
// 20/12/2005. The host's replies must be queued before the click that consumes them, since the
// form asks its questions during that click.
class GenerarTest : public RemitosTest {
protected:
    GenerarTest() {
        Contador("1");
        Remito(1, Hoy());
    }
    // Builds a new form per call and clicks Cmd_Salir once the script returns. Nothing kept in the
    // form outlives the call, so what a test needs afterwards must come from the database, the
    // disk, the viewer or a variable captured by the script.
    template <class Script> void Abrir(Script clerk) {
        Frm_Solicitudes_Deuda form(program());
        Mostrar(form, [&](Frm_Solicitudes_Deuda& f) {
            clerk(f);
            ft::Click(f.Cmd_Salir);
        });
    }
    // The name joins the remittance number and the agent number. The form saves under it whatever
    // name the dialog returns, so tests look for the output here.
    std::filesystem::path Archivo() const { return Diskette() / "Remito_1_Agente_1234.txt"; }
    // The whole generation accepted, the file saved in the diskette folder.
    void Generar(Frm_Solicitudes_Deuda& f) {
        // The queue follows the order of the form's own steps: question, save dialog, closing
        // notice. The dialog answers with a different file name on purpose, because just its
        // folder should count.
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        host.QueueSaveFile((Diskette() / "otro_nombre.txt").string());
        host.ExpectMessage("Diskette Generado, se procede a la impresión del Remito");
        ft::Click(f.Cmd_re_impresion);
    }
    // Reads the stored issue date, not the label. The two can differ: an empty remittance shows
    // "Impreso" on the label while this date stays null.
    bool Impreso() { return !Cabecera(1).Get(0, "Fecha_Emision_Diskette").IsNull(); }
    // Flattens the table to text, with "|" after each value and a line feed after each row. The
    // column order is the table's own, so adding or moving a column changes the expected strings.
    // A null date comes out as nothing between two bars.
    std::string Tabla_Respondidos() {
        std::string s;
        for (const auto& f : Db().Query("SELECT * FROM Remitos_Respondidos ORDER BY rowid").rows) {
            for (const auto& v : f) {
                s += v.AsText() + "|";
            }
            s += "\n";
        }
        return s;
    }
};

// Fixes the control number as a literal, so a change in the arithmetic shows here; the next test
// computes its expected number with the production function and would not notice.
TEST_F(GenerarTest, ElEjemploSeEscribeByteAByteYSeImprimePorDuplicado) {
    Solicitud(1, 1, "ABC123");
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        Generar(f);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Impreso");
        EXPECT_EQ(f.nro_control_calculado, 50905);
    });
    // Every field is closed by "@", the last one included, so the request's missing date leaves
    // "@@" at the end of its line. Both lines end in CR LF.
    EXPECT_EQ(Leer(Archivo()),
              "Remito@1@20/12/2005@1234@50905@\r\n1@1@20/12/2005@ABC123@A@False@@\r\n");
    // The folder came from the dialog but the name did not: nothing may appear under the name the
    // dialog returned.
    EXPECT_FALSE(std::filesystem::exists(Diskette() / "otro_nombre.txt"));
    EXPECT_EQ(Cabecera(1).Get(0, "Fecha_Emision_Diskette").AsDate(), Hoy());
    ASSERT_EQ(host.FileDialogs().size(), 1u);
    EXPECT_EQ(host.FileDialogs()[0].title, "Guardar Diskette Semanal");
    EXPECT_EQ(host.FileDialogs()[0].fileName, "Remito_1_Agente_1234.txt");

    // Fatal on purpose, because the lines below index the first shown document.
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].copies, 2);
    EXPECT_EQ(viewer.shown[0].title, "Solicitudes de Informes de Deuda y Certificados - REMITO"
                                     "            (IMPRIMIR POR DUPLICADO)");
    const reports::Page& pagina = viewer.shown[0].document->pages.at(0);
    // The same 50905 written in the file's header must be on the printed sheet, so paper and
    // diskette can be matched.
    for (const char* texto :
         {"1", "20/12/2005", "20123456789", "50905", "ABC123", "Alta Impositiva"}) {
        EXPECT_NE(pagina.FindText(texto), nullptr) << texto;
    }
    EXPECT_EQ(pagina.FindText("Sin Movimientos"), nullptr);
}

TEST_F(GenerarTest, UnRemitoPasadoLlevaHoyEnLaCabeceraYSuFechaEnLasLineas) {
    // There is no WHERE, so this must run before remittance 2 is created, or that one would be
    // moved to 19/12 as well.
    Db().Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Remito = ?",
                 {DateSerial(2005, 12, 19)});
    // Order number 2 is inserted before number 1, so the expected file holds only if its lines are
    // sorted by order number and not by insertion.
    Solicitud(1, 2, "ÑAB123", "B", true, DateSerial(2005, 12, 1));
    Solicitud(1, 1, "XYZ999", "O", true);
    Remito(2, Hoy());
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        // With remittance 2 present the form has to be stepped back one to reach number 1.
        ft::Click(f.Cmd_Anterior);
        Generar(f);
    });
    const std::vector<std::string> lineas = {"1@1@19/12/2005@XYZ999@O@True@@",
                                             "1@2@19/12/2005@ÑAB123@B@True@01/12/2005@"};
    const std::string cuatro = "Remito@1@20/12/2005@1234";
    // The control covers the request lines and the header's first four fields, without the control
    // itself, which is appended afterwards as the fifth field.
    const std::int64_t control = remittances::Control_Remito(lineas, cuatro);
    // The plate with "Ñ" tells the encodings apart: Windows-1252 writes that letter as one byte,
    // UTF-8 as two. The header says 20/12/2005, the day of generation, while the lines keep
    // 19/12/2005, the remittance's date.
    EXPECT_EQ(Leer(Archivo()),
              basic::ToWindows1252(cuatro + "@" + std::to_string(control) + "@\r\n" + lineas[0] +
                                   "\r\n" + lineas[1] + "\r\n"));
}

TEST_F(GenerarTest, CancelarONoSobreescribirNoSellaNiImprime) {
    Solicitud(1, 1, "ABC123");
    // Placed at the exact name the form will write, so that the second click meets an existing
    // file and has to ask about overwriting.
    Escribir(Archivo(), "viejo");
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        // An empty optional plays a cancelled dialog. No further message is queued, as the click
        // should end there silently.
        host.QueueSaveFile(std::nullopt);
        ft::Click(f.Cmd_re_impresion);
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        host.QueueSaveFile(Archivo().string());
        host.ExpectMessage("El archivo elegido ya existe ¿Desea Sobre-escribirlo?",
                           MsgBoxResult::No);
        ft::Click(f.Cmd_re_impresion);
        // Answering No to the first question must stop before the file dialog, so no file reply is
        // queued for this click.
        host.ExpectMessage(kPregunta, MsgBoxResult::No);
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "No Impreso");
    });
    EXPECT_EQ(Leer(Archivo()), "viejo");
    EXPECT_FALSE(Impreso());
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(GenerarTest, UnaFallaDeEscrituraMuestraSuNumeroYNoSellaNiImprime) {
    Solicitud(1, 1, "ABC123");
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        // The folder "no_existe" is not created, so the write fails although the form replaces the
        // file name. The message must carry the error number before its text.
        host.QueueSaveFile((Diskette() / "no_existe" / "x.txt").string());
        host.ExpectMessage("76 - No se encontró la ruta de acceso");
        ft::Click(f.Cmd_re_impresion);
    });
    EXPECT_FALSE(Impreso());
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(GenerarTest, ElArchivoLlegaAlDiscoAntesDeSellarseYSiNoLlegaNoSellaNiImprime) {
    Solicitud(1, 1, "ABC123");
    testsupport::SincronizadorSimulado sync(program());
    // Runs at each synchronisation and notes whether the issue date was already stored at that
    // moment; the result is read back below as "visto".
    sync.al_sincronizar = [this] { return Impreso() ? "sellado" : "sin sellar"; };
    // One failure is listed, so the first folder synchronisation fails and the one in the second
    // attempt succeeds.
    sync.fallos_carpeta = {std::make_error_code(std::errc::io_error)};
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        host.QueueSaveFile(Archivo().string());
        host.ExpectMessage("75 - Error de acceso a la ruta o el archivo");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "No Impreso");
        EXPECT_FALSE(Impreso());
        EXPECT_TRUE(viewer.shown.empty());

        // The failed attempt had already put the file in place, so the retry has to ask about
        // overwriting it. The retry is possible because the remittance was left unsealed.
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        host.QueueSaveFile(Archivo().string());
        host.ExpectMessage("El archivo elegido ya existe ¿Desea Sobre-escribirlo?",
                           MsgBoxResult::Yes);
        host.ExpectMessage("Diskette Generado, se procede a la impresión del Remito");
        ft::Click(f.Cmd_re_impresion);
    });
    EXPECT_TRUE(Impreso());
    EXPECT_EQ(viewer.shown.size(), 1u);
    // Two attempts give four synchronisations: in each, first the file's contents and then the
    // folder that holds its name.
    EXPECT_EQ(sync.Orden(),
              (std::vector<std::string>{"archivo Remito_1_Agente_1234.txt", "carpeta diskette",
                                        "archivo Remito_1_Agente_1234.txt", "carpeta diskette"}));
    // Even the last synchronisation of the successful attempt must see no seal. Storing the date
    // earlier would let a power cut leave a remittance marked as issued without its file.
    for (const auto& s : sync.hechas) {
        EXPECT_EQ(s.visto, "sin sellar") << s.ruta;
    }
}

// No save dialog is queued, since without requests there is nothing to write. The control number
// is still computed, over the header's number, date and agent alone.
TEST_F(GenerarTest, UnRemitoVacioSeImprimeSinArchivoConSinMovimientos) {
    Abrir([&](Frm_Solicitudes_Deuda& f) {
        host.ExpectMessage(kPregunta, MsgBoxResult::Yes);
        host.ExpectMessage("El remito no tiene movimientos, por lo que no se generará diskette");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), "Impreso");
        EXPECT_EQ(f.nro_control_calculado, remittances::Suma_Ponderada("1@20/12/2005@1234"));
    });
    EXPECT_FALSE(std::filesystem::exists(Archivo()));
    EXPECT_FALSE(Impreso());
    // The report's working table gets one placeholder row, which gives the sheet its "Sin
    // Movimientos" text.
    const auto tmp = Db().Query("SELECT * FROM Tmp_Solicitud_Deuda");
    ASSERT_EQ(tmp.rows.size(), 1u);
    EXPECT_EQ(tmp.Get(0, "Cartel").AsText(), "Sin Movimientos");
    EXPECT_EQ(tmp.Get(0, "CodDoc").AsInt64(), 30);
    ASSERT_EQ(viewer.shown.size(), 1u);
    const reports::Page& pagina = viewer.shown[0].document->pages.at(0);
    EXPECT_NE(pagina.FindText("Sin Movimientos"), nullptr);
    EXPECT_NE(pagina.FindText(std::to_string(remittances::Suma_Ponderada("1@20/12/2005@1234"))),
              nullptr);
}

// Marks remittance 1 as already issued, with two requests awaiting an answer, so loading can be
// tested without generating the file first.
class RespuestaTest : public GenerarTest {
protected:
    RespuestaTest() {
        Db().Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Diskette = ?", {Hoy()});
        Solicitud(1, 1, "ABC123");
        Solicitud(1, 2, "DEF456", "T", true);
    }
    // An answer file with the control number of its lines.
    std::string Respuesta(const std::vector<std::string>& lineas, int remito = 1,
                          const std::string& agente = "1234",
                          const std::string& diskette = "21/12/2005",
                          std::optional<std::int64_t> control = std::nullopt) {
        // Slot 0 stands in for the header, which cannot be part of the sum because it contains the
        // result.
        std::vector<std::string> todas{""};
        todas.insert(todas.end(), lineas.begin(), lineas.end());
        // An explicit 0 is still a given value, as the optional is tested and not the number; only
        // an absent argument makes the control be computed.
        const std::int64_t c = control ? *control : remittances::Control_Respuesta(todas);
        std::string bytes = "Respuesta_Remito " + std::to_string(remito) + "@" + agente + "@" +
                            std::to_string(c) + "@20/12/2005@20/12/2005@" + diskette + "@\r\n";
        for (const std::string& l : lineas) {
            bytes += l + "\r\n";
        }
        return bytes;
    }
    // Messages the load should raise must be queued by the caller beforehand. The path is the same
    // in each call, so a later load reads the file just written.
    void Cargar(const std::string& bytes) {
        const auto archivo = Diskette() / "Resp_Remito_1.txt";
        Escribir(archivo, bytes);
        Abrir([&](Frm_Solicitudes_Deuda& f) {
            // The form may open on another remittance, and an answer is accepted only while its
            // own remittance is on screen.
            if (f.Lbl_Nro_remito.Caption() != "1") {
                ft::Click(f.Cmd_Anterior);
            }
            host.QueueOpenFile(archivo.string());
            ft::Click(f.Cmd_Abrir_archivo);
            // Copied out because the form is destroyed when Abrir returns.
            ultimoCartel = f.Lbl_Cartel.Caption();
            if (ultimoCartel == "RESPONDIDO") {
                EXPECT_FALSE(f.Fra_Botones_abm.Visible());
            }
        });
    }
    // Joins the stored answers and the count of pending requests, so one comparison shows whether
    // a refused file changed either.
    std::string Estado() {
        return Tabla_Respondidos() + "#" + std::to_string(Solicitudes(1).size());
    }
    std::string ultimoCartel;
};

TEST_F(RespuestaTest, SoloLaCabeceraRespondeElRemitoYBorraSusSolicitudes) {
    Hoy_Es(DateSerial(2005, 12, 21));
    Cargar(Respuesta({}, 1, "1234", "21/12/2005", 0));
    EXPECT_EQ(ultimoCartel, "RESPONDIDO");
    EXPECT_TRUE(Solicitudes(1).empty());
    EXPECT_EQ(Cabecera(1).Get(0, "Fecha_Proceso_Diskette").AsDate(), Hoy());
    // The fixture had stored 20/12 here; after the load it must read 21/12, so loading the answer
    // rewrites the issue date too.
    EXPECT_EQ(Cabecera(1).Get(0, "Fecha_Emision_Diskette").AsDate(), Hoy());
    ASSERT_EQ(host.FileDialogs().size(), 1u);
    EXPECT_EQ(host.FileDialogs()[0].fileName, "Resp_Remito*.txt");
}

TEST_F(RespuestaTest, LasRespuestasSeGuardanSaltandoComprobantesPagados) {
    Hoy_Es(DateSerial(2005, 12, 21));
    // Voucher 777 now counts as paid, so the second answer line below must be skipped.
    Db().Execute("INSERT INTO RNAPagos (NroComprobante, Cuota) VALUES (777, 1)");
    Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_semana, NroComprobante) VALUES (1, '0000999')");
    // The first line tests the clean-up: spaces are trimmed, "K" is stored as "P", "00555" keeps
    // its zeros and 100,5 its decimal comma. Order 2 comes twice: voucher 777 is skipped and 888
    // stored, its lower-case "true" and its unterminated final 3 both ending as 0.
    Cargar(
        Respuesta({"a@1@ ABC123 @K@ 00555 @100,5@2@0,25@10/01/2006@ True @3@",
                   "a@2@DEF456@C@777@1@0@0@10/01/2006@False@", "a@2@DEF456@N@888@0@0@0@@true@3"}));
    EXPECT_EQ(Tabla_Respondidos(), "1|1|P|00555|ABC123|2006-01-10 00:00:00|100,5|2|0,25|1|3|\n"
                                   "1|2|N|888|DEF456||0|0|0|0|0|\n");
    EXPECT_TRUE(Solicitudes(1).empty());
}

// The file as a Unix system would have copied it: LF alone ends each line.
std::string Sin_CR(std::string bytes) {
    // The control number in the header is left as it was, so a refusal must come from the line
    // ends.
    std::erase(bytes, '\r');
    return bytes;
}
constexpr const char* kSinCR = "Las líneas del Archivo elegido no terminan como las de los "
                               "archivos de Rentas (CR LF).\r\nOperación cancelada";

TEST_F(RespuestaTest, UnArchivoMalFormadoOAjenoSeRechazaSinCambiarNada) {
    Hoy_Es(DateSerial(2005, 12, 21));
    // A row already present makes an unwanted deletion visible as well as an unwanted insertion.
    Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden) VALUES (1, 9)");
    const std::string antes = Estado();
    struct Caso {
        std::string archivo;
        const char* mensaje;
    } casos[] = {
        {Respuesta({"a@1@ABC123@X@5@1@0@0@@False@", "", "a@2@DEF456@X@6@1@0@0@@False@"}),
         "El Archivo elegido no tiene el formato correcto\r\n(línea 3)"},
        {Respuesta({"a@1@ABC123@X@5@1@0@0@@False@"}, 1, "1234", "21/12/2005", 12345),
         "El nro de Control del archivo abierto  no es correcto.\r\nOperación cancelada"},
        {Respuesta({}, 1, "4321"), "El Archivo elegido no pertenece a este Agente de vehículos"},
        {Respuesta({}, 2), "Posiciónese en el Remito sobre el que desea cargar la respuesta"},
        {Respuesta({}, 1, "1234", "22/12/2005"), "parece haber sido emitido en el Futuro"},
        {Respuesta({"a@9@ABC123@X@5@1@0@0@@False@"}), "Error, no se encontró solicitud"},
        {Respuesta({"a@1@ABC123@C@5@1@0@0@@False@"}),
         "El Archivo elegido no tiene el formato correcto\r\n(línea 2)"},
        {"", "El Archivo elegido no tiene el formato correcto"},
        {Sin_CR(Respuesta({"a@1@ABC123@X@5@1@0@0@@False@", "a@2@DEF456@X@6@1@0@0@@False@"})),
         kSinCR},
        {Sin_CR(Respuesta({}, 1, "1234", "21/12/2005", 0)), kSinCR},
        // CR LF after the first line only.
        {Respuesta({}, 1, "1234", "21/12/2005",
                   remittances::Control_Respuesta({"", "a@1@ABC123@X@5@1@0@0@@False@"})) +
             "a@1@ABC123@X@5@1@0@0@@False@\n",
         kSinCR},
    };
    // The cases share one database, so the state is compared after each: a refusal that left
    // something behind would otherwise spoil the next case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        host.ExpectMessage(c.mensaje);
        Cargar(c.archivo);
        EXPECT_EQ(Estado(), antes);
        EXPECT_TRUE(Cabecera(1).Get(0, "Fecha_Proceso_Diskette").IsNull());
    }
}

TEST_F(RespuestaTest, UnRemitoYaRespondidoNoSeCargaDeNuevo) {
    Hoy_Es(DateSerial(2005, 12, 21));
    // The file itself is well formed and matches agent and remittance, leaving the processing date
    // as the reason to refuse it.
    Db().Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Proceso_Diskette = ?", {Hoy()});
    host.ExpectMessage("El Archivo elegido pertenece a un remito ya procesado y finalizado, No se "
                       "podrá proseguir");
    Cargar(Respuesta({}));
}

} // namespace
