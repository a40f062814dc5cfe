/*
 * Turns a command's name and values into a running recordset. A positional call is given names and
 * goes on to the named form, which converts the values and hands them to Run; Run adds today's
 * date, opens the connection if needed and executes. Recordsets are made on first use and kept by
 * command name, so callers share one per command and must close it before running that command
 * again. RecordsetWatch compares those same recordsets before and after an operation to undo its
 * traces once a transaction is rolled back.
 */
#include "platform/data/DataEnvironment.h"

#include "platform/data/DbError.h"

namespace data {

// Pairs each value with the declared name at the same position. The count is checked first because
// the loop indexes the declarations by the position of the value.
Recordset& CommandRef::Execute(const std::vector<Value>& params) {
    if (params.size() != def_.params.size()) {
        throw DbError(errors::kInvalidArgument,
                      "El comando " + def_.name + " espera " + std::to_string(def_.params.size()) +
                          " parámetros y se dieron " + std::to_string(params.size()) + ".");
    }
    std::vector<std::pair<std::string, Value>> named;
    for (std::size_t k = 0; k < params.size(); ++k) {
        named.emplace_back(def_.params[k].name, params[k]);
    }
    return ExecuteNamed(named);
}

// Walks the declarations, not the given list, so the result is in catalogue order whatever order
// the caller used. Names must match exactly, case included.
Recordset& CommandRef::ExecuteNamed(const std::vector<std::pair<std::string, Value>>& params) {
    std::vector<std::pair<std::string, Value>> bound;
    for (const ParamDef& p : def_.params) {
        const auto given = std::find_if(params.begin(), params.end(),
                                        [&](const auto& v) { return v.first == p.name; });
        if (given == params.end()) {
            throw DbError(errors::kInvalidArgument,
                          "Falta el parámetro " + p.name + " del comando " + def_.name + ".");
        }
        try {
            bound.emplace_back(":" + p.name, ConvertParam(given->second, p.type));
        } catch (const DbError& e) {
            // Keeps the number of the conversion error, so callers can still tell the kind, and
            // adds which parameter failed.
            throw DbError(e.Number(), "Parámetro " + p.name + " del comando " + def_.name + ": " +
                                          e.Description());
        }
    }
    // Each declared parameter was found, so a difference in size means a surplus: an undeclared
    // name or one given twice. With one declared and two given, bound holds 1 against 2.
    if (bound.size() != params.size()) {
        throw DbError(errors::kInvalidArgument,
                      "El comando " + def_.name + " recibió parámetros que no declara.");
    }
    return env_.Run(def_, std::move(bound));
}

Recordset& CommandRef::rs() {
    return env_.RecordsetOf(def_);
}

DataEnvironment::DataEnvironment(Catalogue catalogue) : catalogue_(std::move(catalogue)) {
    closeListener_ = connection_.AddCloseListener([this] { CloseRecordsets(); });
}

DataEnvironment::~DataEnvironment() {
    CloseRecordsets();
    // The listener captures this environment and recordsets_ is destroyed before connection_, so
    // it must be gone before the connection's own destructor runs.
    connection_.RemoveCloseListener(closeListener_);
    try {
        // An exception leaving a destructor would end the program, so a failed close is swallowed.
        connection_.Close();
    } catch (...) {
    }
}

void DataEnvironment::SetDatabase(const std::filesystem::path& file, std::string password) {
    connection_.SetTarget(file, std::move(password));
}

Connection& DataEnvironment::OpenConnection() {
    if (!connection_.IsOpen()) {
        connection_.Open();
        if (prepare_) {
            try {
                prepare_(connection_);
            } catch (...) {
                // Left open, the connection would pass the IsOpen test next time and be used
                // without its preparation. Closed, the next call opens and prepares it again.
                connection_.Close();
                throw;
            }
        }
    }
    return connection_;
}

// The result refers to this environment and its catalogue, so it must not outlive them.
CommandRef DataEnvironment::Command(std::string_view name) {
    return CommandRef(*this, catalogue_.Get(name));
}

Recordset& DataEnvironment::rs(std::string_view commandName) {
    return RecordsetOf(catalogue_.Get(commandName));
}

Recordset& DataEnvironment::Execute(std::string_view commandName,
                                    const std::vector<Value>& params) {
    return Command(commandName).Execute(params);
}

// The recordset is held by pointer and stays in the map when closed, so references handed out
// remain valid as long as the environment.
Recordset& DataEnvironment::RecordsetOf(const CommandDef& def) {
    auto& slot = recordsets_[def.name];
    if (!slot) {
        slot = std::make_unique<Recordset>(connection_, def);
    }
    return *slot;
}

Recordset& DataEnvironment::Run(const CommandDef& def,
                                std::vector<std::pair<std::string, Value>> named) {
    // The date is no argument of the caller: it is added here, after the parameter count was
    // checked, with its time part dropped.
    if (!def.todayParam.empty()) {
        if (!today_) {
            throw DbError(errors::kInvalidArgument,
                          "El comando " + def.name + " usa la fecha de hoy y no hay reloj.");
        }
        named.emplace_back(":" + def.todayParam, Value(today_().DatePart()));
    }
    Recordset& recordset = RecordsetOf(def);
    // Refused before the connection is opened, so a command that cannot run does not open the
    // file.
    if (recordset.IsOpen()) {
        throw DbError(errors::kObjectOpen,
                      "La operación no está permitida si el objeto está abierto.");
    }
    OpenConnection();
    recordset.Execute(std::move(named));
    return recordset;
}

std::vector<std::string> DataEnvironment::CheckCatalogue() {
    return catalogue_.Check(OpenConnection());
}

void DataEnvironment::CloseRecordsets() {
    for (auto& [name, recordset] : recordsets_) {
        recordset->Close();
    }
}

RecordsetWatch::RecordsetWatch(DataEnvironment& environment) : environment_(environment) {
    for (const auto& [name, recordset] : environment_.recordsets_) {
        before_[name] = {recordset->IsOpen(), recordset->Revision()};
    }
}

bool RecordsetWatch::WasTouched(const std::string& name, const Recordset& recordset) const {
    const auto before = before_.find(name);
    if (before == before_.end()) {
        // The recordset was first made after the watch began, so it is compared with a fresh one:
        // closed, at revision 0.
        return recordset.IsOpen() || recordset.Revision() != 0;
    }
    return recordset.Revision() != before->second.revision ||
           recordset.IsOpen() != before->second.open;
}

std::vector<std::string> RecordsetWatch::Touched() const {
    std::vector<std::string> touched;
    for (const auto& [name, recordset] : environment_.recordsets_) {
        if (WasTouched(name, *recordset)) {
            touched.push_back(name);
        }
    }
    return touched;
}

// Call it after the rollback, since Requery reads what the database holds at that moment.
void RecordsetWatch::RestoreAfterRollback() {
    for (const auto& [name, recordset] : environment_.recordsets_) {
        if (!recordset->IsOpen() || !WasTouched(name, *recordset)) {
            continue;
        }
        // The pending edit belongs to the undone operation and is dropped before the rows are read
        // again or closed.
        if (recordset->GetEditMode() != Recordset::EditMode::None) {
            recordset->CancelUpdate();
        }
        const auto before = before_.find(name);
        if (before != before_.end() && before->second.open) {
            try {
                recordset->Requery();
                continue;
            } catch (const std::exception&) {
                // The database cannot be read now: closed, it is run again when next needed.
            }
        }
        recordset->Close();
    }
}

} // namespace data
