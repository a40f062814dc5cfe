/*
 * Finds places and names in SQL text by scanning words, without parsing a grammar. For commands,
 * Tokenize records offsets and parenthesis depth, and InjectRowid and SplitOrderBy cut the
 * original text at those offsets, so spacing and comments in the pieces they copy survive. Schema
 * text takes a separate path: Statements gathers lines until one ends in a semicolon, Read
 * classifies the result by its words, and SplitTableScripts hangs indexes on tables already
 * collected. No state is kept between calls.
 */
#include "platform/data/SqlText.h"

#include "platform/data/DbError.h"
#include "platform/data/TextFold.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace data::sql {
namespace {

enum class Kind { Word, Quoted, Punct };

// The range is half open, [begin, end), and holds offsets only, so a token has meaning only beside
// the very text it was cut from.
struct Token {
    Kind kind;
    std::size_t begin, end; // in the text
    // Both parentheses of a pair carry the depth outside them: the tokens of `a (b)` have depths
    // 0, 0, 1, 0.
    int depth;              // parentheses around it
};

bool IsWordChar(char c) {
    // The cast is required because std::isalnum is undefined for negative values. Bytes from 0x80
    // up count as word characters, which keeps a UTF-8 letter inside its word.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// Splits the text into words, quoted parts and punctuation; comments and blanks are skipped.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    int depth = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            const auto nl = s.find('\n', i);
            i = nl == std::string_view::npos ? s.size() : nl + 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const auto close = s.find("*/", i + 2);
            i = close == std::string_view::npos ? s.size() : close + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char closing = c == '[' ? ']' : c;
            std::size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == closing) {
                    // Two closing quotes in a row stand for one inside the text, so 'it''s' is a
                    // single token. Brackets have no such doubling: the first "]" ends the name.
                    if (closing != ']' && j + 1 < s.size() && s[j + 1] == closing) {
                        j += 2; // a doubled quote inside
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote takes the rest of the text as one token, which keeps `end` within
            // the text.
            const std::size_t end = j < s.size() ? j + 1 : s.size();
            tokens.push_back({Kind::Quoted, i, end, depth});
            i = end;
        } else if (IsWordChar(c)) {
            std::size_t j = i;
            while (j < s.size() && IsWordChar(s[j])) {
                ++j;
            }
            tokens.push_back({Kind::Word, i, j, depth});
            i = j;
        } else {
            // The depth drops before ")" is stored and rises after "(" is stored; that order gives
            // a pair equal depths.
            if (c == ')') {
                --depth;
            }
            tokens.push_back({Kind::Punct, i, i + 1, depth});
            if (c == '(') {
                ++depth;
            }
            ++i;
        }
    }
    return tokens;
}

// Depth 0 leaves out the keywords of subqueries and function calls, and the Word test leaves out
// quoted names such as "order".
bool IsKeyword(std::string_view s, const Token& t, std::string_view keyword) {
    return t.kind == Kind::Word && t.depth == 0 &&
           text::EqualNoCase(s.substr(t.begin, t.end - t.begin), keyword);
}

bool IsName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Quoted;
}

// The ORDER BY terms with "table." (or "schema.table.") qualifiers dropped.
std::string Unqualify(std::string_view s, const std::vector<Token>& tokens, std::size_t first) {
    // `copied` marks where text not yet written begins. For `t.Name DESC, t.Id` it jumps from each
    // "t" to the name after the dot, giving `Name DESC, Id`. Qualifiers inside parentheses stay,
    // as in `lower(t.Name)`. The caller must make sure that tokens[first] exists.
    std::string out;
    std::size_t copied = tokens[first].begin;
    for (std::size_t k = first; k + 2 < tokens.size(); ++k) {
        const Token& a = tokens[k];
        const Token& dot = tokens[k + 1];
        if (IsName(a) && dot.kind == Kind::Punct && s[dot.begin] == '.' && IsName(tokens[k + 2]) &&
            a.depth == 0) {
            out.append(s.substr(copied, a.begin - copied));
            copied = tokens[k + 2].begin;
            // Skips the dot, so the next pass starts at the name just kept. In `a.b.c` that name,
            // "b", is itself a qualifier and is dropped in turn.
            ++k;
        }
    }
    out.append(s.substr(copied));
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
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

// The position of the word after the first `keyword`, words.size() when there is none.
std::size_t After(const std::vector<std::string>& words, std::string_view keyword) {
    // A keyword that is the last word also yields words.size(), so callers need just one bounds
    // test for both cases.
    const auto at = std::find_if(words.begin(), words.end(), [keyword](const std::string& w) {
        return text::EqualNoCase(w, keyword);
    });
    return at == words.end() ? words.size() : static_cast<std::size_t>(at - words.begin()) + 1;
}

// The word after the keyword, "" when the keyword is not there or ends the statement.
std::string WordAfter(const std::vector<std::string>& words, std::string_view keyword) {
    const std::size_t k = After(words, keyword);
    return k < words.size() ? words[k] : std::string();
}

// The name an index statement gives, past an "IF NOT EXISTS".
std::string IndexName(const std::vector<std::string>& words) {
    // INDEX is searched for because UNIQUE shifts it by one word. In `CREATE UNIQUE INDEX IF NOT
    // EXISTS ix ON t`, k is first 3 and then 6, the place of "ix". The k + 3 test demands a word
    // after EXISTS before skipping.
    std::size_t k = After(words, "INDEX");
    if (k + 3 < words.size() && text::EqualNoCase(words[k], "IF") &&
        text::EqualNoCase(words[k + 1], "NOT") && text::EqualNoCase(words[k + 2], "EXISTS")) {
        k += 3;
    }
    return k < words.size() ? words[k] : std::string();
}

// What a statement creates, from its first words.
SchemaStatement Read(std::string sql) {
    const std::vector<std::string> words = Words(sql);
    const auto creates = [&words](std::string_view second) {
        return words.size() >= 2 && text::EqualNoCase(words[0], "CREATE") &&
               text::EqualNoCase(words[1], second);
    };
    SchemaStatement statement;
    if (creates("TABLE")) {
        statement.kind = SchemaStatement::Kind::Table;
        statement.name = WordAfter(words, "TABLE");
    } else if (creates("INDEX") || creates("UNIQUE")) {
        statement.kind = SchemaStatement::Kind::Index;
        statement.name = IndexName(words);
        statement.table = WordAfter(words, "ON");
    }
    // The text is moved only now, after the words were read from it; they are copies and do not
    // depend on it.
    statement.sql = std::move(sql);
    return statement;
}

// A line without its trailing comment ("--" outside a quoted text).
std::string_view CodeOf(std::string_view line) {
    char quote = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quote != 0) {
            // A doubled quote closes and at once reopens the quoted text, so it needs no case of
            // its own.
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '-' && k + 1 < line.size() && line[k + 1] == '-') {
            return line.substr(0, k);
        }
    }
    return line;
}

// The pointer goes into the vector and is valid only until a table is added; SplitTableScripts
// uses it at once and looks it up again for each index.
TableScript* FindTable(std::vector<TableScript>& tables, std::string_view name) {
    for (TableScript& table : tables) {
        if (text::EqualNoCase(table.name, name)) {
            return &table;
        }
    }
    return nullptr;
}

} // namespace

std::string QuoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// The end is trimmed first and bounds the second loop, so a text of blanks and semicolons ends as
// "". Semicolons at the start are kept when other text follows.
std::string TrimStatement(std::string_view sql) {
    std::size_t end = sql.size();
    while (end > 0 &&
           (std::isspace(static_cast<unsigned char>(sql[end - 1])) || sql[end - 1] == ';')) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && std::isspace(static_cast<unsigned char>(sql[begin]))) {
        ++begin;
    }
    return std::string(sql.substr(begin, end - begin));
}

// With table Item, `SELECT Id FROM Item` becomes `SELECT "Item".rowid AS __rowid, Id FROM Item`.
// Comments before SELECT are not tokens, so they neither fail the test nor get lost.
std::string InjectRowid(std::string_view sql, std::string_view table) {
    const auto tokens = Tokenize(sql);
    if (tokens.empty() || !IsKeyword(sql, tokens[0], "SELECT")) {
        throw DbError(errors::kInvalidArgument, "Un comando actualizable debe empezar con SELECT.");
    }
    const std::size_t at = tokens[0].end;
    return std::string(sql.substr(0, at)) + " " + QuoteIdentifier(table) + ".rowid AS __rowid," +
           std::string(sql.substr(at));
}

OrderSplit SplitOrderBy(std::string_view sql) {
    const auto tokens = Tokenize(sql);
    OrderSplit split;
    // Walks backwards to find the last outer ORDER BY. k stops at 1, so tokens[k - 1] exists, and
    // an empty text never enters the loop.
    for (std::size_t k = tokens.size(); k-- > 1;) {
        // Seen from the end, a LIMIT met first stands after any ORDER BY. There the order decides
        // which rows are returned, so it cannot be split off.
        if (IsKeyword(sql, tokens[k], "LIMIT")) {
            return split;
        }
        if (IsKeyword(sql, tokens[k], "BY") && IsKeyword(sql, tokens[k - 1], "ORDER")) {
            // Nothing follows BY, and Unqualify needs a first token to start from.
            if (k + 1 >= tokens.size()) {
                return split;
            }
            split.found = true;
            split.body = TrimStatement(sql.substr(0, tokens[k - 1].begin));
            split.terms = TrimStatement(Unqualify(sql, tokens, k + 1));
            return split;
        }
    }
    return split;
}

std::vector<SchemaStatement> Statements(std::string_view schema) {
    std::vector<SchemaStatement> statements;
    std::string current;
    std::istringstream in{std::string(schema)};
    for (std::string line; std::getline(in, line);) {
        const std::string_view code = CodeOf(line);
        const std::string_view trimmed = TrimBlanks(code);
        // Skips blank and comment-only lines even in the middle of a statement.
        if (trimmed.empty()) {
            continue;
        }
        // Only a semicolon ending the line's code closes a statement; one in mid-line does not.
        if (trimmed.ends_with(';')) {
            // A comment after the ";" is no part of the statement.
            current += code.substr(0, code.find_last_of(';') + 1);
            current += '\n';
            statements.push_back(Read(std::move(current)));
            // A moved-from string has an unspecified value, so it is emptied explicitly before the
            // next statement.
            current.clear();
        } else {
            current += line;
            current += '\n';
        }
    }
    // Whatever is left here never met its closing semicolon. A schema with no statements leaves
    // nothing and returns an empty list.
    if (!TrimBlanks(current).empty()) {
        throw std::invalid_argument("El esquema termina sin \";\".");
    }
    return statements;
}

std::vector<TableScript> SplitTableScripts(std::string_view schema) {
    std::vector<TableScript> tables;
    for (SchemaStatement& statement : Statements(schema)) {
        if (statement.kind == SchemaStatement::Kind::Table) {
            tables.push_back({statement.name, {std::move(statement.sql)}});
        } else if (statement.kind == SchemaStatement::Kind::Index) {
            // Only tables already read are searched, so an index must come after its table in the
            // text.
            TableScript* table = FindTable(tables, statement.table);
            if (table == nullptr) {
                throw std::invalid_argument("El índice no corresponde a una tabla anterior: " +
                                            std::string(TrimBlanks(statement.sql)));
            }
            table->statements.push_back(std::move(statement.sql));
        } else {
            throw std::invalid_argument("Instrucción inesperada en el esquema: " +
                                        std::string(TrimBlanks(statement.sql)));
        }
    }
    return tables;
}

} // namespace data::sql
