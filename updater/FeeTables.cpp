#include "updater/FeeTables.h"

#include "core/schema/EmbeddedSql.h"
#include "platform/data/Catalogue.h"
#include "platform/data/Recordset.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace updater {
namespace {

constexpr std::string_view kFeeSchemaFile = "fees.sql";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool SameName(std::string_view a, std::string_view b) {
    return Upper(a) == Upper(b);
}

// The words of a statement, a "(" ending a word as a blank does.
std::vector<std::string> Words(std::string_view statement) {
    std::string spaced(statement);
    std::replace(spaced.begin(), spaced.end(), '(', ' ');
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(std::move(word));
    }
    return words;
}

// The word after the keyword, "" when the keyword is not there or ends the statement.
std::string WordAfter(const std::vector<std::string>& words, std::string_view keyword) {
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
        if (Upper(words[k]) == keyword) {
            return words[k + 1];
        }
    }
    return {};
}

// A line without its trailing comment ("--" outside a quoted text).
std::string_view CodeOf(std::string_view line) {
    char quote = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '-' && k + 1 < line.size() && line[k + 1] == '-') {
            return line.substr(0, k);
        }
    }
    return line;
}

// The statements of a schema text: each ends with ";" at the end of a line (a comment after it
// aside); lines that hold only a comment are left out.
std::vector<std::string> Statements(std::string_view schema) {
    std::vector<std::string> statements;
    std::string current;
    std::istringstream in{std::string(schema)};
    for (std::string line; std::getline(in, line);) {
        const std::string_view trimmed = TrimBlanks(CodeOf(line));
        if (trimmed.empty()) {
            continue;
        }
        current += line;
        current += '\n';
        if (trimmed.ends_with(';')) {
            statements.push_back(std::move(current));
            current.clear();
        }
    }
    if (!TrimBlanks(current).empty()) {
        throw std::invalid_argument("El esquema de las tablas de tasas termina sin \";\".");
    }
    return statements;
}

TableScript* FindTable(std::vector<TableScript>& tables, std::string_view name) {
    for (TableScript& table : tables) {
        if (SameName(table.name, name)) {
            return &table;
        }
    }
    return nullptr;
}

} // namespace

std::vector<TableScript> SplitTableScripts(std::string_view schema) {
    std::vector<TableScript> tables;
    for (std::string& statement : Statements(schema)) {
        const std::vector<std::string> words = Words(statement);
        const std::string first = words.size() >= 2 ? Upper(words[0]) + " " + Upper(words[1]) : "";
        if (first == "CREATE TABLE") {
            tables.push_back({WordAfter(words, "TABLE"), {std::move(statement)}});
        } else if (first == "CREATE INDEX" || first == "CREATE UNIQUE") {
            TableScript* table = FindTable(tables, WordAfter(words, "ON"));
            if (table == nullptr) {
                throw std::invalid_argument("El índice no corresponde a una tabla anterior: " +
                                            std::string(TrimBlanks(statement)));
            }
            table->statements.push_back(std::move(statement));
        } else {
            throw std::invalid_argument("Instrucción inesperada en el esquema de las tasas: " +
                                        std::string(TrimBlanks(statement)));
        }
    }
    return tables;
}

std::vector<TableScript> FeeTableScripts() {
    return SplitTableScripts(sqltext::Schema(kFeeSchemaFile));
}

void CreateFeeTables(data::Connection& connection, const TableCreated& afterTable) {
    for (const TableScript& table : FeeTableScripts()) {
        for (const std::string& statement : table.statements) {
            connection.ExecuteScript(statement);
        }
        if (afterTable) {
            afterTable(table.name);
        }
    }
    InsertFirstFeeType(connection);
}

void InsertFirstFeeType(data::Connection& connection) {
    data::Recordset rsTasas_tipos(
        connection,
        data::CommandDef::Make(
            "Tasas_tipos",
            "SELECT Acto, Clase, Desc_Corta, Modo_Calculo, Tasa, Valor FROM Tasas_Tipos",
            "Tasas_Tipos"));
    rsTasas_tipos.Execute();
    rsTasas_tipos.AddNew();
    rsTasas_tipos["tasa"] = 19;
    rsTasas_tipos["Acto"] = "0 Km con FACTURA";
    rsTasas_tipos["Desc_Corta"] = "0KM Factura";
    rsTasas_tipos["Clase"] = "A";
    rsTasas_tipos["Valor"] = 0.5F;
    rsTasas_tipos["Modo_Calculo"] = "T";
    rsTasas_tipos.Update();
    rsTasas_tipos.Close();
}

void AddFeeTables(data::Connection& connection, const TableCreated& afterTable) {
    data::Transaction transaction(connection);
    CreateFeeTables(connection, afterTable);
    transaction.Commit();
}

} // namespace updater
