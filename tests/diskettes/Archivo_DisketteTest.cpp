// The writer of the diskette files: value forms, control number and its cuts, the order of the
// staged lines, the bytes written, the choice of the file, and the continuation on further
// diskettes under a simulated free space.

#include "diskettes/Archivo_Diskette.h"
#include "DiskettesFixture.h"

#include "platform/basic/Date.h"
#include "support/SincronizadorSimulado.h"

#include <gtest/gtest.h>

namespace {

using namespace diskettes;
using basic::DateSerial;
using basic::DateTime;
using basic::TimeSerial;
using diskettetest::Lineas;
using forms::MsgBoxResult;

// The first tests check pure functions: values turned into text, fields joined with @, and the
// control number with its cuts. The others stage lines in the database, script the clerk's dialogs
// and the free space, call the writer and read the resulting files back byte by byte. Dialog
// choices and message answers are queued before the writer runs, in the order in which it will ask
// for them. Staged lines survive a writing, so one staging can serve several attempts in a test,
// and the last tests replace the disk synchronisation to check its order and its failures.
TEST(ValorEnTexto, EachKindHasItsOneTextForm) {
    struct Caso {
        data::Value valor;
        Forma forma;
        const char* texto;
    };
    // The expected texts use a decimal comma and no padding, so Currency 100 is 100 and not
    // 100,00. A single keeps its own precision: 33.33F widened to double would show extra digits.
    // A date with a time of day prints both even under Forma::Fecha, midnight is a real hour and
    // not an empty one, and Null is empty in the two forms tried. In a text, @ would split the
    // field and a line break would split the line, so each such character becomes a space: CR LF
    // gives two.
    const Caso casos[] = {
        {0, Forma::Entero, "0"},
        {-15, Forma::Entero, "-15"},
        {1234567, Forma::Entero, "1234567"},
        {basic::Currency::FromDouble(1234.5), Forma::Moneda, "1234,5"},
        {basic::Currency(100), Forma::Moneda, "100"},
        {0.25, Forma::Moneda, "0,25"},
        {-12.34, Forma::Moneda, "-12,34"},
        {33.33F, Forma::Simple, "33,33"},
        {1.5e20, Forma::Doble, "1,5E+20"},
        {1e-5, Forma::Doble, "1E-05"},
        {DateSerial(2006, 1, 5), Forma::Fecha, "05/01/2006"},
        {TimeSerial(9, 5, 0), Forma::Hora, "09:05:00"},
        {TimeSerial(0, 0, 0), Forma::Hora, "00:00:00"},
        {DateTime(2006, 1, 5, 9, 5, 0), Forma::Fecha, "05/01/2006 09:05:00"},
        {true, Forma::Booleano, "True"},
        {false, Forma::Booleano, "False"},
        {12, Forma::Almacenado, "12"},
        {"12 B", Forma::Almacenado, "12 B"},
        {"Ñandú á", Forma::Texto, "Ñandú á"},
        {"a@b\r\nc", Forma::Texto, "a b  c"},
        {data::Value::Null(), Forma::Fecha, ""},
        {data::Value::Null(), Forma::Booleano, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valor_en_Texto(c.valor, c.forma), c.texto) << c.texto;
    }
    EXPECT_EQ(Valor_en_Texto(true, Forma::Booleano, kVerdaderoFalso), "Verdadero");
    EXPECT_EQ(Valor_en_Texto(false, Forma::Booleano, kVerdaderoFalso), "Falso");

    // Each field, the leading record code included, is closed by its own @. A Null therefore
    // leaves an empty field between two separators and the later fields keep their position.
    Linea_Diskette linea("5");
    linea.Campo("ABC123", Forma::Texto)
        .Campo(data::Value::Null(), Forma::Fecha)
        .Campo(7, Forma::Entero);
    EXPECT_EQ(linea.Texto(), "5@ABC123@@7@");
}

// A character outside the range adds nothing but still takes a position, and positions start again
// at 1 on each line.
TEST(NroControl, SumsPositionTimesCodeOfTheCodesFrom33To125) {
    struct Caso {
        std::vector<std::string> lineas;
        std::int64_t suma;
    };
    // 0@1@ gives 48*1 + 64*2 + 49*3 + 64*4 = 579. In the second case the space, ~ (126) and Ñ are
    // skipped, leaving 65*1 + 98*3 + 64*6 = 743; Ñ counts as one position although it takes two
    // bytes in UTF-8. With two lines the sums are added: 590 + 176 = 766.
    const Caso casos[] = {
        {{"0@1@"}, 579}, {{"A b~Ñ@"}, 743}, {{"abc"}, 590},
        {{"a b"}, 391},  {{"0@"}, 176},     {{"abc", "0@"}, 766},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Suma_de_Control(c.lineas), c.suma) << c.lineas.front();
    }
}

// A cut keeps the last digits of the number and returns them as a number, so leading zeros vanish:
// 7000045 cut to six digits is 000045, that is 45. A number that already fits is returned
// unchanged.
TEST(NroControl, CutsKeepTheirDigits) {
    EXPECT_EQ(Cortar_Nro_Control(56423, 6), 56423);
    EXPECT_EQ(Cortar_Nro_Control(999999, 6), 999999);
    EXPECT_EQ(Cortar_Nro_Control(1234567, 6), 234567);
    EXPECT_EQ(Cortar_Nro_Control(7000045, 6), 45);
    // Six digits before the last; the last nine.
    EXPECT_EQ(Cortar_Nro_Control(12345678, 6, 1), 234567);
    // In the cut above, the third argument first drops that many digits from the end: 12345678
    // becomes 1234567, whose last six are 234567. Here nothing is dropped and the last nine of
    // eleven digits remain.
    EXPECT_EQ(Cortar_Nro_Control(98765432109, 9), 765432109);
}

// Holds the format and the helpers for staging and writing. GoogleTest builds a new object for
// each test, so a test may change formato freely without affecting the next one.
class EscrituraTest : public diskettetest::DiskettesTest {
protected:
    // Replaces whatever was staged before with the given tuples of code, text, date and hour. The
    // order of the list matters, because it decides between lines with equal date, hour and code.
    void Preparar(const std::vector<std::tuple<int, std::string, basic::Date, basic::Date>>& l) {
        ASSERT_TRUE(Reiniciar_Tmp_Texto(program()));
        Preparar_Lineas(program(), [&] {
            for (const auto& [cod, texto, fecha, hora] : l) {
                Agrega_Linea(program(), static_cast<std::int16_t>(cod), texto, fecha, hora);
            }
        });
    }
    // Passes formato and medidor as they stand at the call, so a test sets both up first. The
    // scripted free space is used up as the writer measures.
    Resultado_Escritura Escribir(const std::string& nombre = "Prueba.txt") {
        return Escribir_Archivo_Diskette(program(), nombre, formato, medidor);
    }

    // The format in common: a dialog title and a closing line. Tests that need a first line, no
    // splitting or a reaction to failures set those members themselves.
    Formato_Archivo formato = [] {
        Formato_Archivo f;
        f.titulo_dialogo = "Guardar Prueba";
        f.linea_fin = "#Fin99";
        return f;
    }();
    const basic::Date dia = DateSerial(2005, 12, 15);
};

// The lines are staged out of order on purpose. The one of the day before goes first in spite of
// its 23:00, then come those of 09:00 with code 1 before the two of code 11, and code 0 goes last
// because its hour is 11:00.
TEST_F(EscrituraTest, LinesGoInStampAndCodeOrderThenStagingOrderInWindows1252WithCrLf) {
    Preparar({{0, "0@cabecera@", dia, TimeSerial(11, 0, 0)},
              {11, "A@segundo condómino@", dia, TimeSerial(9, 0, 0)},
              {1, "1@Ñandú@", dia, TimeSerial(9, 0, 0)},
              {11, "A@tercer condómino@", dia, TimeSerial(9, 0, 0)},
              {2, "2@de ayer@", DateSerial(2005, 12, 14), TimeSerial(23, 0, 0)}});
    Elegir("otro_nombre.txt");
    const Resultado_Escritura r = Escribir();
    EXPECT_TRUE(r.Escrito());
    EXPECT_EQ(r.diskettes, 1);
    // The literals are split after \xD1 because the letter a that follows is also a hexadecimal
    // digit and would be read as part of the escape.
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"2@de ayer@",
                                          "1@\xD1"
                                          "and\xFA@",
                                          "A@segundo cond\xF3mino@", "A@tercer cond\xF3mino@",
                                          "0@cabecera@", "#Fin99"}));
    // Only the folder of the chosen path counts: the file keeps the name given by the program,
    // whatever the clerk types.
    EXPECT_FALSE(Existe("otro_nombre.txt"));
    ASSERT_EQ(host.FileDialogs().size(), 1u);
    EXPECT_EQ(host.FileDialogs()[0].title, "Guardar Prueba");
    EXPECT_EQ(host.FileDialogs()[0].fileName, "Prueba.txt");
    EXPECT_EQ(host.FileDialogs()[0].folder, Diskette().string());
    // The control number follows the order of the file, is computed on the text before its
    // conversion to Windows-1252, and leaves out the closing line #Fin99.
    EXPECT_EQ(Calcular_Nro_Control(program()),
              Suma_de_Control({"2@de ayer@", "1@Ñandú@", "A@segundo condómino@",
                               "A@tercer condómino@", "0@cabecera@"}));
}

// For the first file, both a cancelled dialog and a No to overwriting end the writing at once,
// before any byte is written. The dialog is not offered again, unlike on the later diskettes.
TEST_F(EscrituraTest, CancellingOrDecliningTheFirstFileWritesNothing) {
    Preparar({{0, "0@", dia, TimeSerial(9, 0, 0)}});
    host.QueueSaveFile(std::nullopt);
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Cancelado);
    EXPECT_FALSE(Existe("Prueba.txt"));

    // The stream is a temporary, closed at the end of the statement, so the old content is on disk
    // before the writer looks for the file.
    std::ofstream(Diskette() / "Prueba.txt") << "anterior";
    Elegir();
    host.ExpectMessage("El archivo elegido ya existe ¿Desea Sobre-escribirlo?", MsgBoxResult::No);
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Cancelado);
    EXPECT_EQ(Leer("Prueba.txt"), "anterior");
    EXPECT_EQ(host.Messages().back().title, "Guardando Archivo");
    EXPECT_EQ(host.Messages().back().defaultButton, 1);

    Elegir();
    host.ExpectMessage("¿Desea Sobre-escribirlo?", MsgBoxResult::Yes);
    EXPECT_TRUE(Escribir().Escrito());
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"0@", "#Fin99"}));
}

// The missing folder is a warning and not a failure: the dialog follows in any case, and the
// folder is not created on the clerk's behalf.
TEST_F(EscrituraTest, AMissingDisketteFolderIsToldBeforeTheDialogThatStillProposesIt) {
    Preparar({{0, "0@", dia, TimeSerial(9, 0, 0)}});
    std::filesystem::remove_all(Diskette());
    const std::string mensaje = Mensaje_Carpeta_Faltante(Diskette());
    EXPECT_NE(mensaje.find("DISKETTE_DIR"), std::string::npos);
    EXPECT_NE(mensaje.find(Diskette().string()), std::string::npos);

    host.ExpectMessage(mensaje);
    host.QueueSaveFile(std::nullopt);
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Cancelado);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(Diskette()));

    // Another folder chosen in the dialog takes the file.
    const std::filesystem::path otra = WorkFolder() / "otra";
    std::filesystem::create_directories(otra);
    // The warning is due again, since each writing looks for the folder anew.
    host.ExpectMessage(mensaje);
    host.QueueSaveFile((otra / "x.txt").string());
    EXPECT_TRUE(Escribir().Escrito());
    EXPECT_TRUE(std::filesystem::exists(otra / "Prueba.txt"));
    ASSERT_EQ(host.FileDialogs().size(), 2u);
    EXPECT_EQ(host.FileDialogs()[1].folder, Diskette().string());
}

// 2047 free bytes count as full, while the next test shows that 2048 are enough. The continuation
// line is still written below that limit, so even a first diskette without room for data points to
// the next one.
TEST_F(EscrituraTest, ANearlyFullDisketteAtTheStartHoldsOnlyTheContinuationLine) {
    Preparar({{1, "1@a@", dia, TimeSerial(9, 0, 0)}, {0, "0@", dia, TimeSerial(10, 0, 0)}});
    medidor.respuestas = {2047};
    Elegir();
    host.ExpectMessage("El diskette instertado resultó insuficiente para el archivo a generar "
                       "\r\n, Inserte otro diskette en la Disketera A para continuar generando");
    Elegir();
    const Resultado_Escritura r = Escribir();
    EXPECT_TRUE(r.Escrito());
    EXPECT_EQ(r.diskettes, 2);
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"#Continua en Disquette 1"}));
    // The extension and the continuation line number the further diskettes from 1, so the second
    // diskette holds .t01 while the result counts 2 in all.
    EXPECT_EQ(Leer("Prueba.t01"), Lineas({"1@a@", "0@", "#Fin99"}));
    EXPECT_EQ(host.FileDialogs()[1].fileName, "Prueba.t01");
    EXPECT_EQ(host.Messages()[0].title, "Generando Diskette");
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Exclamation);
}

// Free space is measured before each line and again on each new diskette, which explains five
// answers for three lines.
TEST_F(EscrituraTest, AFileGoesOnOverThreeDiskettes) {
    Preparar({{1, "1@a@", dia, TimeSerial(9, 0, 0)},
              {2, "2@b@", dia, TimeSerial(9, 0, 0)},
              {0, "0@", dia, TimeSerial(10, 0, 0)}});
    // Before each line: room, full (a new diskette with room), full (another new one), room.
    medidor.respuestas = {5000, 2000, 2048, 100, 1457664};
    Elegir();
    host.ExpectMessage("insuficiente");
    Elegir();
    host.ExpectMessage("insuficiente");
    Elegir();
    const Resultado_Escritura r = Escribir();
    EXPECT_EQ(r.diskettes, 3);
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"1@a@", "#Continua en Disquette 1"}));
    EXPECT_EQ(Leer("Prueba.t01"), Lineas({"2@b@", "#Continua en Disquette 2"}));
    EXPECT_EQ(Leer("Prueba.t02"), Lineas({"0@", "#Fin99"}));
    host.ExpectMessage("Se generaron 3 diskettes. ");
    Mensaje_Diskettes_Generados(program(), r.diskettes);
    EXPECT_EQ(host.Messages().back().title, "Diskettes generados");
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Information);
}

// Once a diskette has been written, giving up would leave an incomplete set, so a cancelled dialog
// asks for confirmation first. Answering No brings the dialog back, and so does refusing to
// overwrite a file found on the new diskette.
TEST_F(EscrituraTest, TheContinuationDialogComesBackUntilAFileIsChosenOrTheClerkAbandons) {
    Preparar({{1, "1@a@", dia, TimeSerial(9, 0, 0)}, {0, "0@", dia, TimeSerial(10, 0, 0)}});
    std::ofstream(Diskette() / "Prueba.t01") << "de otro día";
    medidor.respuestas = {5000, 100};
    Elegir();
    host.ExpectMessage("insuficiente");
    host.QueueSaveFile(std::nullopt);
    host.ExpectMessage("¿Desea abandonar la generación? Los diskettes ya grabados quedarán "
                       "incompletos",
                       MsgBoxResult::No);
    Elegir();
    host.ExpectMessage("¿Desea Sobre-escribirlo?", MsgBoxResult::No);
    host.ExpectMessage("Inserte otro diskette");
    // The second cancelled dialog is confirmed with Yes and ends the writing. The first diskette
    // keeps its complete file, and the file found on the second is untouched.
    host.QueueSaveFile(std::nullopt);
    host.ExpectMessage("¿Desea abandonar la generación?", MsgBoxResult::Yes);
    const Resultado_Escritura r = Escribir();
    EXPECT_EQ(r.estado, Resultado_Escritura::Estado::Abandonado);
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"1@a@", "#Continua en Disquette 1"}));
    EXPECT_EQ(Leer("Prueba.t01"), "de otro día");
}

// An unknown free space is not taken as enough: the writing stops after a message.
TEST_F(EscrituraTest, AFolderThatCannotBeMeasuredStopsTheWriting) {
    Preparar({{0, "0@", dia, TimeSerial(10, 0, 0)}});
    medidor.libre = std::nullopt;
    Elegir();
    host.ExpectMessage("No se pudo leer el espacio libre");
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Abandonado);
    // A file never split does not measure; one with a first line of its own writes it first.
    formato.se_divide = false;
    formato.linea_inicio = "R@99@";
    formato.linea_fin = std::nullopt;
    formato.carpeta_propuesta = WorkFolder();
    Elegir();
    // The question about overwriting appears because the attempt above had already created the
    // file before the measuring stopped it.
    host.ExpectMessage("¿Desea Sobre-escribirlo?", MsgBoxResult::Yes);
    EXPECT_TRUE(Escribir().Escrito());
    // With linea_fin empty the file ends at its last staged line, and linea_inicio goes before the
    // staged ones.
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"R@99@", "0@"}));
    EXPECT_EQ(host.FileDialogs().back().folder, WorkFolder().string());
}

// The format's ante_fallo decides what follows a failed step: true tries it again, false ends the
// writing as Abandonado. Three reactions are tried in turn.
TEST_F(EscrituraTest, AFailedStepIsTriedAgainOrEndsAsTheFileSays) {
    Preparar({{0, "0@", dia, TimeSerial(10, 0, 0)}});
    const std::filesystem::path falta = Diskette() / "falta";
    int fallos = 0;
    formato.ante_fallo = [&](const std::exception& fallo) {
        ++fallos;
        EXPECT_NE(std::string(fallo.what()).find("No se encontró la ruta de acceso"),
                  std::string::npos);
        // The handler removes the cause before returning true, so the second attempt succeeds in
        // the folder already chosen, without another dialog; only one choice was queued.
        std::filesystem::create_directories(falta); // the clerk puts the diskette in
        return true;
    };
    host.QueueSaveFile((falta / "x.txt").string());
    EXPECT_TRUE(Escribir().Escrito());
    EXPECT_EQ(fallos, 1);

    // The weekly file ends at the first failure, after its message.
    formato.ante_fallo = [this](const std::exception& fallo) {
        // Informar_Fallo shows the error and then ends the writing, with no choice for the clerk.
        return Informar_Fallo(program(), fallo);
    };
    host.QueueSaveFile((Diskette() / "no_esta" / "x.txt").string());
    host.ExpectMessage("76 - No se encontró la ruta de acceso");
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Abandonado);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);

    formato.ante_fallo = [this](const std::exception& fallo) {
        // Reintentar_Fallo leaves the decision to the clerk: Cancel ends the writing, and Retry,
        // used in a later test, repeats the step.
        return Reintentar_Fallo(program(), fallo);
    };
    host.QueueSaveFile((Diskette() / "no_esta" / "x.txt").string());
    host.ExpectMessage("76 - ", MsgBoxResult::Cancel);
    EXPECT_EQ(Escribir().estado, Resultado_Escritura::Estado::Abandonado);
    EXPECT_EQ(host.Messages().back().buttons, forms::MsgBoxButtons::RetryCancel);
}

// The folder is synced after the file because a new file's directory entry is separate from its
// content: without it, the file could be missing after a power cut.
TEST_F(EscrituraTest, EachFileAndThenItsFolderAreSyncedBeforeItCountsAsWritten) {
    Preparar({{1, "1@a@", dia, TimeSerial(9, 0, 0)}, {0, "0@", dia, TimeSerial(10, 0, 0)}});
    testsupport::SincronizadorSimulado sync(program());
    // Each sync records how many messages had been shown by then, which places the syncs in time
    // relative to the dialogue.
    sync.al_sincronizar = [this] { return std::to_string(host.Messages().size()); };
    medidor.respuestas = {1457664, 100, 1457664};
    Elegir();
    host.ExpectMessage("insuficiente");
    Elegir();
    EXPECT_TRUE(Escribir().Escrito());
    EXPECT_EQ(sync.Orden(), (std::vector<std::string>{"archivo Prueba.txt", "carpeta diskette",
                                                      "archivo Prueba.t01", "carpeta diskette"}));
    ASSERT_EQ(sync.hechas.size(), 4u);
    // No message had been shown at the first folder sync, so the request for another diskette
    // comes only after the first one is completely on disk.
    EXPECT_EQ(sync.hechas[1].visto, "0") << "the first diskette is done before the clerk takes it";
    EXPECT_EQ(sync.hechas[1].ruta, Diskette());
}

// One way for a sync to end. A default error code means success, so each case sets at most the
// step that fails.
struct FalloDeSincronizacion {
    const char* name;
    std::error_code archivo;
    std::error_code carpeta;
    const char* mensaje; // nullptr: the file is written
};

// GoogleTest finds this function through the type's namespace and prints the case by name instead
// of dumping its bytes.
void PrintTo(const FalloDeSincronizacion& f, std::ostream* os) {
    *os << f.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one that EscrituraTest already has.
class SincronizacionTest : public EscrituraTest,
                           public ::testing::WithParamInterface<FalloDeSincronizacion> {};

TEST_P(SincronizacionTest, AFailedSyncIsAFailedFile) {
    const FalloDeSincronizacion& f = GetParam();
    Preparar({{0, "0@", dia, TimeSerial(10, 0, 0)}});
    testsupport::SincronizadorSimulado sync(program());
    sync.fallos_archivo = {f.archivo};
    sync.fallos_carpeta = {f.carpeta};
    // Informar_Fallo ends at the first failure, so each case needs just one scripted error and one
    // message.
    formato.ante_fallo = [this](const std::exception& fallo) {
        return Informar_Fallo(program(), fallo);
    };
    if (f.mensaje) {
        host.ExpectMessage(f.mensaje);
    }
    Elegir();
    const Resultado_Escritura r = Escribir();
    EXPECT_EQ(r.Escrito(), f.mensaje == nullptr);
    if (f.mensaje) {
        ASSERT_FALSE(host.Messages().empty());
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    } else {
        EXPECT_TRUE(host.Messages().empty());
    }
}

// The same I/O error is reported differently by step: as error 75 for the file, and with the
// folder's name and the system's own text for the folder. An invalid argument from the folder sync
// means that the file system does not support syncing a directory, so the file counts as written.
INSTANTIATE_TEST_SUITE_P(
    Escritura, SincronizacionTest,
    ::testing::Values(FalloDeSincronizacion{"FileSyncFails",
                                            std::make_error_code(std::errc::io_error),
                                            {},
                                            "75 - Error de acceso a la ruta o el archivo"},
                      FalloDeSincronizacion{"DiskFullAtTheSync",
                                            std::make_error_code(std::errc::no_space_on_device),
                                            {},
                                            "61 - Disco lleno"},
                      FalloDeSincronizacion{"FolderSyncFails",
                                            {},
                                            std::make_error_code(std::errc::io_error),
                                            "diskette): Input/output error"},
                      FalloDeSincronizacion{"FolderSyncUnsupportedIsNoFailure",
                                            {},
                                            std::make_error_code(std::errc::invalid_argument),
                                            nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeating only the sync is not enough: the system may already have dropped the unsaved data and
// then report success. The retry must write the whole file again, for the first diskette and for a
// continuation alike.
TEST_F(EscrituraTest, RetryAfterAFailedSyncWritesTheFileAgainFromItsFirstLine) {
    Preparar({{1, "1@a@", dia, TimeSerial(9, 0, 0)}, {0, "0@", dia, TimeSerial(10, 0, 0)}});
    testsupport::SincronizadorSimulado sync(program());
    // The device lost what the failed sync should have kept; the second sync of the same data
    // would report success.
    sync.al_fallar = [](const std::filesystem::path& archivo) {
        std::filesystem::resize_file(archivo, 0);
    };
    const std::error_code fallo = std::make_error_code(std::errc::io_error);
    // The results are used one per file sync: the first file fails and then succeeds, and the
    // continuation fails once.
    sync.fallos_archivo = {fallo, {}, fallo};
    formato.ante_fallo = [this](const std::exception& f) { return Reintentar_Fallo(program(), f); };
    formato.linea_inicio = "R@cabecera@";
    medidor.respuestas = {1457664, 100, 1457664};
    Elegir();
    host.ExpectMessage("75 - ", MsgBoxResult::Retry);
    host.ExpectMessage("insuficiente");
    Elegir();
    host.ExpectMessage("75 - ", MsgBoxResult::Retry);
    EXPECT_TRUE(Escribir().Escrito());
    // The first line belongs to the first diskette only: it is rewritten there on the retry and is
    // absent from Prueba.t01.
    EXPECT_EQ(Leer("Prueba.txt"), Lineas({"R@cabecera@", "1@a@", "#Continua en Disquette 1"}));
    EXPECT_EQ(Leer("Prueba.t01"), Lineas({"0@", "#Fin99"}));
    // A failed file sync is not followed by a folder sync; the folder's turn comes once the file
    // has succeeded.
    EXPECT_EQ(sync.Orden(), (std::vector<std::string>{"archivo Prueba.txt", "archivo Prueba.txt",
                                                      "carpeta diskette", "archivo Prueba.t01",
                                                      "archivo Prueba.t01", "carpeta diskette"}));
}

// Both checks protect the content of the file: lines of an earlier run must not be mixed with new
// ones, and a character without a Windows-1252 code must stop the run before it is written.
TEST_F(EscrituraTest, ASecondStagingStartsEmptyAndACharacterOutsideTheCodePageIsRefused) {
    Preparar({{0, "0@viejo@", dia, TimeSerial(10, 0, 0)}});
    Preparar({{0, "0@nuevo@", dia, TimeSerial(10, 0, 0)}});
    EXPECT_EQ(Lineas_Preparadas(program()), std::vector<std::string>{"0@nuevo@"});
    try {
        // The euro sign lies outside Latin-1 but has a place in Windows-1252, so a check against
        // Latin-1 would refuse it wrongly.
        Verificar_Caracteres("1@AB\u20AC@", "RNAOperaciones_Vehiculos", "AB123");
    } catch (const Dato_Invalido& e) {
        ADD_FAILURE() << "€ is in the code page: " << e.what();
    }
    EXPECT_THROW(Verificar_Caracteres("1@\u4E2D@", "RNAOperaciones_Vehiculos", "AB123"),
                 Dato_Invalido);
}

} // namespace
