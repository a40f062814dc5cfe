#include "platform/data/SqlText.h"

#include "platform/data/DbError.h"
#include "platform/data/TextFold.h"

#include <cctype>
#include <optional>
#include <vector>

namespace data::sql {
namespace {

enum class Kind { Word, Quoted, Punct };

struct Token {
    Kind kind;
    std::size_t begin, end; // in the text
    int depth;              // parentheses around it
};

bool IsWordChar(char c) {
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
                    if (closing != ']' && j + 1 < s.size() && s[j + 1] == closing) {
                        j += 2; // a doubled quote inside
                        continue;
                    }
                    break;
                }
                ++j;
            }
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

bool IsKeyword(std::string_view s, const Token& t, std::string_view keyword) {
    return t.kind == Kind::Word && t.depth == 0 &&
           text::EqualNoCase(s.substr(t.begin, t.end - t.begin), keyword);
}

bool IsName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Quoted;
}

// The ORDER BY terms with "table." (or "schema.table.") qualifiers dropped.
std::string Unqualify(std::string_view s, const std::vector<Token>& tokens, std::size_t first) {
    std::string out;
    std::size_t copied = tokens[first].begin;
    for (std::size_t k = first; k + 2 < tokens.size(); ++k) {
        const Token& a = tokens[k];
        const Token& dot = tokens[k + 1];
        if (IsName(a) && dot.kind == Kind::Punct && s[dot.begin] == '.' && IsName(tokens[k + 2]) &&
            a.depth == 0) {
            out.append(s.substr(copied, a.begin - copied));
            copied = tokens[k + 2].begin;
            ++k;
        }
    }
    out.append(s.substr(copied));
    return out;
}

// A name as written, without its quotes.
std::string NameOf(std::string_view s, const Token& t) {
    std::string_view name = s.substr(t.begin, t.end - t.begin);
    if (t.kind == Kind::Quoted && name.size() >= 2) {
        name = name.substr(1, name.size() - 2);
    }
    return std::string(name);
}

// The index a statement (tokens [first, last)) creates, if it is a CREATE INDEX.
std::optional<IndexStatement> IndexOf(std::string_view s, const std::vector<Token>& tokens,
                                      std::size_t first, std::size_t last) {
    std::size_t k = first;
    const auto keyword = [&](std::string_view word) {
        if (k < last && IsKeyword(s, tokens[k], word)) {
            ++k;
            return true;
        }
        return false;
    };
    if (!keyword("CREATE")) {
        return std::nullopt;
    }
    const bool unique = keyword("UNIQUE");
    if (!keyword("INDEX")) {
        return std::nullopt;
    }
    if (keyword("IF") && !(keyword("NOT") && keyword("EXISTS"))) {
        return std::nullopt;
    }
    if (k + 2 >= last || !IsName(tokens[k]) || !IsKeyword(s, tokens[k + 1], "ON") ||
        !IsName(tokens[k + 2])) {
        return std::nullopt;
    }
    const std::size_t end = tokens[last - 1].end;
    return IndexStatement{NameOf(s, tokens[k]), NameOf(s, tokens[k + 2]),
                          std::string(unique ? "CREATE UNIQUE" : "CREATE") +
                              " INDEX IF NOT EXISTS " +
                              std::string(s.substr(tokens[k].begin, end - tokens[k].begin))};
}

} // namespace

std::vector<IndexStatement> IndexStatements(std::string_view script) {
    const auto tokens = Tokenize(script);
    std::vector<IndexStatement> indexes;
    std::size_t first = 0;
    for (std::size_t k = 0; k <= tokens.size(); ++k) {
        const bool end =
            k == tokens.size() || (tokens[k].kind == Kind::Punct && tokens[k].depth == 0 &&
                                   script[tokens[k].begin] == ';');
        if (!end) {
            continue;
        }
        if (k > first) {
            if (auto index = IndexOf(script, tokens, first, k)) {
                indexes.push_back(std::move(*index));
            }
        }
        first = k + 1;
    }
    return indexes;
}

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
    for (std::size_t k = tokens.size(); k-- > 1;) {
        if (IsKeyword(sql, tokens[k], "LIMIT")) {
            return split;
        }
        if (IsKeyword(sql, tokens[k], "BY") && IsKeyword(sql, tokens[k - 1], "ORDER")) {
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

} // namespace data::sql
