#pragma once
// A sample database for trying the program and for tests: the whole schema, the reference data
// an installation receives with its database (the agent's record, settings, document types,
// localities, streets and neighbourhoods, holidays, weeks, makes and models, valuations, due
// dates, interest rates, postal codes, provinces, stamp-duty acts and the first fee type) and a
// handful of vehicles with their owners, addresses and some debt, yesterday's news of the roll
// with the log of an earlier daily diskette, and the declaration of the last week ended. Every
// name and number in it is fictitious ("Registro Seccional de Prueba Nº 1", "PEREZ, JUAN
// EJEMPLO").
//
// The dates depend on the day of creation: the weeks and holidays cover last, this and next
// year; the due dates, rates and valuations the three years before this one to the next; the
// clock rows hold the day before, so the program starts today; the vehicles were registered some
// days before and owe the instalments of the last months.

#include "platform/basic/Date.h"

#include <filesystem>
#include <string>

namespace core {

// Creates the encrypted database file with the password. An existing file is never touched:
// it is an error (data::DbError 58). A file left half made by a failure is removed.
void CrearBaseDeEjemplo(const std::filesystem::path& file, const std::string& password);
// The same, with the day of creation given (tests); the other takes the system date.
void CrearBaseDeEjemplo(const std::filesystem::path& file, const std::string& password,
                        basic::Date hoy);

} // namespace core
