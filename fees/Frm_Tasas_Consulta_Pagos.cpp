/*
 * Answers the weekly fee query through one work table that is emptied and refilled on each
 * request. On first activation the weeks begun by today are loaded into semanas_, which both the
 * week grid and Cmd_Aplicar_Click read by the same row number. Aplicar hands the chosen week's two
 * dates to Llenar_Consulta, which copies slips and declared rows in, marked P, N or D; then
 * Mostrar reruns one command for each result grid. The refill has to come first, or the grids
 * would show the rows of the week asked for before. Fields, titles and widths are matched by
 * position when the columns are built.
 */
#include "fees/Frm_Tasas_Consulta_Pagos.h"

#include "core/Adaptador_Recordset.h"
#include "core/Listas.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Date.h"
#include "stamps/Listas.h"

#include <algorithm>

namespace fees {

namespace {

// The columns of `Tmp_Tasas_Consulta` in table order, as each result grid shows them.
const std::vector<std::string>& Campos_Consulta() {
    // The order here is a contract with the three title lists below: Mostrar puts titulos[i] over
    // campos[i]. A field added, removed or moved here needs the same change in each list.
    static const std::vector<std::string> campos = {"ID",
                                                    "Tipo_Consulta",
                                                    "Nro_Semana",
                                                    "Fecha_Desde",
                                                    "Rectificativa",
                                                    "Nro_Detalle",
                                                    "Nro_Boleta",
                                                    "Dominio",
                                                    "ModAnio",
                                                    "Tasa",
                                                    "Des_Mar_mod",
                                                    "Tasacion",
                                                    "Pactado",
                                                    "Imp_Pagado",
                                                    "Fecha_Pago",
                                                    "Fecha_otorgamiento",
                                                    "Nro_Recibo",
                                                    "Exento",
                                                    "Factura_0km",
                                                    "CodDoc_vendedor",
                                                    "NroDoc_vendedor",
                                                    "Nro_Boleta_Tasa",
                                                    "Nro_sem_anio",
                                                    "CodDoc",
                                                    "NroDoc",
                                                    "Pagado"};
    return campos;
}

// Has 26 entries, as many as Campos_Consulta, in the same positions: index 8 is "Mod-Año" over
// ModAnio. Mostrar indexes the list without checking its length, so a shorter one would be read
// past its end.
const std::vector<std::string> kTitulosNoPagadas = {
    "Id",          "Tipo_Consulta", "Semana",     "Fecha_Desde", "Rect.",       "NºDetalle",
    "NºBoleta",    "Dominio",       "Mod-Año",    "Tasa",        "Des_Mar_Mod", "Tasacion",
    "Pactado",     "Imp_Pagado",    "Fecha_Pago", "F.Otorg.",    "Nro_Recibo",  "Exento",
    "Factura_0km", "ND Vend.",      "ND Vend.",   "NºBoleta",    "Sem-Año",     "CodDoc",
    "NroDoc",      "Pagado"};
const std::vector<std::string> kTitulosPagadas = {
    "Id",          "Tipo_Consulta", "Semana",     "Fecha_Desde", "Rect.",       "NºDetalle",
    "NºBoleta",    "Dominio",       "Anio",       "Tasa",        "Des_Mar_Mod", "Tasacion",
    "Pactado",     "Imp_Pagado",    "Fecha_Pago", "F. Otorg.",   "Nro_Recibo",  "Exento",
    "Factura_0km", "CD Vend.",      "ND Vend",    "NºBoleta",    "Sem-Anio",    "CD Comp.",
    "ND Copmp.",   "Pagado"};
const std::vector<std::string> kTitulosEnDDJJ = {
    "Id",          "Tipo_Consulta", "Semana",      "Fecha_Desde", "Rect.",       "Nro_Detalle",
    "Nro_Boleta",  "Dominio",       "Modanio",     "Tasa",        "Des_Mar_Mod", "Tasacion",
    "Pactado",     "Imp_Pagado",    "Fecha_Pago",  "F. Otorg.",   "Nro_Recibo",  "Exento",
    "Factura_0km", "CD Vend.",      "NºDoc Vend.", "Nro_Boleta",  "Semana",      "CD Comp.",
    "NºDoc Comp.", "Pagado"};

// The comparison is exact, so the names must be spelled as in Campos_Consulta, small "o" of
// Fecha_otorgamiento included. A date field not named here would get neither the date format nor
// the date width.
bool Es_Fecha(const std::string& campo) {
    return campo == "Fecha_Desde" || campo == "Fecha_Pago" || campo == "Fecha_otorgamiento";
}

// The slips of `Tasas_Pagos` copied as rows "P" (paid) or "N" (not paid); the declared rows of
// `Tasas_DDJJ_Detalle` as rows "D". Fields a kind does not carry keep the table's default.
constexpr const char* kCopiarBoletas =
    "INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta, Nro_Boleta, Dominio, ModAnio, Tasa, "
    "Des_Mar_mod, Tasacion, Pactado, Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
    "Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_sem_anio, CodDoc, NroDoc, Pagado) "
    "SELECT CASE WHEN Pagado <> 0 THEN 'P' ELSE 'N' END, Nro_Boleta, Dominio, ModAnio, Tasa, "
    "Des_Mar_mod, Tasacion, Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
    "Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_sem_anio, CodDoc, NroDoc, Pagado "
    "FROM Tasas_Pagos ";
// The upper bound is exclusive, so the second parameter has to be the day after the week's last
// day. The text is joined to kCopiarBoletas, whose trailing space separates the two.
constexpr const char* kFiltroPagadasEnLaSemana =
    "WHERE Pagado <> 0 AND Fecha_Pago >= ? AND Fecha_Pago < ? ORDER BY Nro_Boleta";
// A slip whose Pagado is Null counts as unpaid; a plain "Pagado = 0" would drop it. The CASE of
// kCopiarBoletas agrees, since Null falls to its ELSE and gives 'N'. No date is compared, so
// unpaid slips come from any week.
constexpr const char* kFiltroNoPagadas = "WHERE COALESCE(Pagado, 0) = 0 ORDER BY Nro_Boleta";
// Target and source columns are paired by position, not by name: Nro_Boleta_Tasa of the detail
// lands in Nro_Boleta, the column the slips use too. Pagado is the constant 1. Rows with week
// number -1 are left out, and the week is recognised by its first day alone.
constexpr const char* kCopiarDeclaradas =
    "INSERT INTO Tmp_Tasas_Consulta (Tipo_Consulta, Nro_Semana, Fecha_Desde, Rectificativa, "
    "Nro_Detalle, Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, Pactado, "
    "Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Factura_0km, CodDoc_vendedor, "
    "NroDoc_vendedor, Nro_sem_anio, CodDoc, NroDoc, Pagado) "
    "SELECT 'D', Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, Nro_Boleta_Tasa, Dominio, "
    "ModAnio, Tasa, Des_Mar_mod, Tasacion, Pactado, Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, "
    "Nro_Recibo, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_sem_anio, CodDoc, NroDoc, 1 "
    "FROM Tasas_DDJJ_Detalle WHERE Fecha_Desde = ? AND Nro_Semana <> -1 "
    "ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle";

} // namespace

Frm_Tasas_Consulta_Pagos::Frm_Tasas_Consulta_Pagos(core::Program& program)
    : Form(program.Host(), "Frm_Tasas_Consulta_Pagos", "Consulta de Tasas"), program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    Cmd_Semana_Actual.Click = [this] { Cmd_Semana_Actual_Click(); };
    Cmd_Aplicar.Click = [this] { Cmd_Aplicar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Tasas_Consulta_Pagos::Disponer() {
    Tabs_Consulta.Place(0, 0, 1, 2);
    Fra_x_Semana.SetBorder(false);
    Fra_x_Semana.Place(0, 0);
    Dbg_Periodos.SetCaption("Seleccione la Semana");
    Dbg_Periodos.Place(0, 0, 1, 2);
    // The field names must be among those Form_Activate loads into semanas_, because the grid
    // takes its cells from there.
    Dbg_Periodos.SetColumns({
        {.caption = "Nº Semana",
         .field = "Nro_semana",
         .widthChars = 10,
         .alignment = forms::Alignment::Right},
        {.caption = "Fecha_Desde",
         .field = "Fecha_Desde",
         .widthChars = 12,
         .format = stamps::Mostrar_Fecha},
        {.caption = "Fecha_Hasta",
         .field = "Fecha_Hasta",
         .widthChars = 12,
         .format = stamps::Mostrar_Fecha},
    });
    Cmd_Semana_Actual.SetCaption("Ir a Semana Actual");
    Cmd_Semana_Actual.Place(1, 0);
    Label4.SetCaption("NOTA: Esta selección resulta útil para verificar aquellos sellos que "
                      "fueran incluidos en una Declaración Jurada. y ver los pagos ingresados en "
                      "la semana actual (antes de generar la DDJJ)");
    Label4.SetWordWrap(true);
    Label4.Place(1, 0).SetWidthChars(60);
    Cmd_Aplicar.SetPicture("aceptar");
    Cmd_Aplicar.SetCaption("Aplicar");
    Cmd_Aplicar.SetToolTipText("Aplicar Seleccion");
    Cmd_Aplicar.Place(2, 0);
    // No columns are given here: Mostrar sets them each time a query is applied.
    for (forms::Grid* grilla : {&dgNoPagadas, &dgPagadas, &dgEnDDJJ}) {
        grilla->Place(0, 0).SetWidthChars(110);
    }
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(1, 1);
}

// The loading runs on the first activation alone, so coming back to the window keeps the week and
// the results the clerk had.
void Frm_Tasas_Consulta_Pagos::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    data::Recordset& rs = core::Reejecutar(program_, "C_Periodos");
    // Weeks that begin after today are left out, which makes the last row the current week as long
    // as the rows run from oldest to newest. With weeks starting on the 1st, 8th and 15th and
    // today the 10th, the row of the 8th is the last one.
    rs.SetFilter("Fecha_Desde <= ?", {data::Value(core::Fecha_Hoy(program_))});
    // This order fixes the column numbers Cmd_Aplicar_Click uses: 1 is the first day of the week
    // and 2 the last.
    semanas_ = core::Filas_de_Recordset(rs, {"Nro_semana", "Fecha_Desde", "Fecha_Hasta"});
    Dbg_Periodos.SetRowSource(semanas_);
    Cmd_Semana_Actual_Click();
    Tabs_Consulta.SetTab(kSeleccion);
}

void Frm_Tasas_Consulta_Pagos::Cmd_Semana_Actual_Click() {
    // Rows count from 0, so with 3 weeks row 2 is chosen; with an empty list the selection is left
    // alone.
    if (Dbg_Periodos.RowCount() > 0) {
        Dbg_Periodos.SetRow(Dbg_Periodos.RowCount() - 1);
    }
}

void Frm_Tasas_Consulta_Pagos::Cmd_Aplicar_Click() {
    const int fila = Dbg_Periodos.Row();
    // No week has begun yet: there is nothing to query.
    if (fila < 0) {
        return;
    }
    Llenar_Consulta(semanas_->Text(fila, 1), semanas_->Text(fila, 2));
    Mostrar(dgNoPagadas, "C_tmp_Consulta_No_Pagadas", {}, kTitulosNoPagadas);
    Mostrar(dgPagadas, "C_tmp_Consulta_Pagadas", {}, kTitulosPagadas);
    // This command takes the row mark as a parameter; the two before it are run without any.
    Mostrar(dgEnDDJJ, "C_tmp_Tasas_ConsultasC", {data::Value("D")}, kTitulosEnDDJJ);
    Tabs_Consulta.SetTab(kNoPagadas);
}

void Frm_Tasas_Consulta_Pagos::Llenar_Consulta(const std::string& textoDesde,
                                               const std::string& textoHasta) {
    // A text that is not an ISO date gives a default date instead of an error. The time is cut off
    // so that both bounds fall on whole days.
    const basic::Date desde = basic::FromIsoText(textoDesde).value_or(basic::Date()).DatePart();
    const basic::Date hasta = basic::FromIsoText(textoHasta).value_or(basic::Date()).DatePart();
    data::DataEnvironment& env = program_.DataEnvironment1();
    data::Recordset& tmp = env.rs("C_tmp_Tasas_consultas");
    // The recordset named for the work table is closed before the table's rows are deleted and
    // written anew.
    if (tmp.IsOpen()) {
        tmp.Close();
    }
    data::Connection& cn = env.OpenConnection();
    // The table holds one query at a time. Without this, pressing Aplicar twice would list each
    // row twice.
    cn.Execute("Delete from Tmp_Tasas_Consulta");
    // The last day of the week is included whatever time a payment date carries.
    cn.Execute(std::string(kCopiarBoletas) + kFiltroPagadasEnLaSemana,
               {data::Value(desde), data::Value(basic::Date(hasta.Serial() + 1))});
    cn.Execute(std::string(kCopiarBoletas) + kFiltroNoPagadas);
    cn.Execute(kCopiarDeclaradas, {data::Value(desde)});
}

void Frm_Tasas_Consulta_Pagos::Mostrar(forms::Grid& grilla, const char* comando,
                                       const std::vector<data::Value>& params,
                                       const std::vector<std::string>& titulos) {
    const std::vector<std::string>& campos = Campos_Consulta();
    // The command is run again so that the grid gets the rows just written, not those of an
    // earlier run.
    data::Recordset& rs = core::Reejecutar(program_, comando, params);
    core::Ligar_Grilla(grilla, rs);
    std::vector<forms::GridColumn> columnas;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        forms::GridColumn columna{.caption = titulos[i], .field = campos[i]};
        // The width follows the title, with at least 6 characters, plus one spare: "Tasa" gives 6
        // + 1 = 7 and "Tipo_Consulta" gives 13 + 1 = 14.
        columna.widthChars = static_cast<int>(std::max<std::size_t>(titulos[i].size(), 6)) + 1;
        // The slip form stores at most 30 characters of this description, so 31 shows it whole
        // with one spare.
        if (campos[i] == "Des_Mar_mod") {
            columna.widthChars = 31;
        }
        // Comes after the title's width and replaces it: "Fecha_Desde" would take 12 but gets 11,
        // like the other dates.
        if (Es_Fecha(campos[i])) {
            columna.format = stamps::Mostrar_Fecha;
            columna.widthChars = 11;
        }
        columnas.push_back(std::move(columna));
    }
    grilla.SetColumns(std::move(columnas));
}

} // namespace fees
