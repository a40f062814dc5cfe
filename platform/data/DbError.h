#pragma once
// The database's errors as the error boxes show them: a number and a Spanish description.
// Engine failures carry SQLite's extended result code, a Spanish description naming the object
// concerned, and the engine's own text as a detail; the recordset's own refusals carry the
// numbers the clerks see for data errors (3705 object open, 3021 no current record ...).

#include <stdexcept>
#include <string>

namespace data {

class DbError : public std::runtime_error {
public:
    DbError(long number, const std::string& description)
        : std::runtime_error(description), number_(number), description_(description) {}
    // `detail`: the database engine's own (English) text, kept apart from the description.
    DbError(long number, const std::string& description, std::string detail)
        : std::runtime_error(description), number_(number), description_(description),
          detail_(std::move(detail)) {}

    long Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Detail() const { return detail_; }

private:
    long number_;
    std::string description_;
    std::string detail_;
};

// The numbers of the errors raised by the data layer itself.
namespace errors {
inline constexpr long kOverflow = 6;              // a value does not fit the type read
inline constexpr long kTypeMismatch = 13;         // a value cannot be read as the type asked
inline constexpr long kFileExists = 58;           // a new database over an existing file
inline constexpr long kInvalidNull = 94;          // a Null read as a number or a date
inline constexpr long kInvalidArgument = 3001;    // wrong parameters, a malformed filter
inline constexpr long kNoCurrentRecord = 3021;    // BOF or EOF, or the row was deleted
inline constexpr long kFileNotFound = 3024;       // the database file is missing
inline constexpr long kWrongPassword = 3031;      // the password does not open the file
inline constexpr long kNotUpdatable = 3251;       // a read-only command or field
inline constexpr long kItemNotFound = 3265;       // no field or command of that name
inline constexpr long kNotADatabase = 3343;       // the file is not a database
inline constexpr long kObjectClosed = 3704;       // the recordset or connection is closed
inline constexpr long kObjectOpen = 3705;         // the recordset or connection is open
inline constexpr long kRowNotFound = -2147217864; // the row to update or delete is gone
} // namespace errors

// What an error says about the database file itself, when it means the file cannot be used at
// all, whether the data layer refused it or the engine failed on it.
enum class FileFault {
    None,          // any other error
    Missing,       // there is no database file
    WrongPassword, // the password does not open it
    Damaged,       // not a database of the program, or a damaged one
    NotWritable,   // the file or its folder cannot be written, or the file cannot be opened
    DiskError,     // reading or writing the disk failed
};
FileFault FileFaultOf(const DbError& error);

// The engine gave up waiting for a database that another program holds.
bool IsBusy(const DbError& error);
// The engine refused a statement that names a column its table lacks.
bool IsMissingColumn(const DbError& error);

} // namespace data
