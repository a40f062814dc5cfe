#pragma once
// Lays a template's sections out over its rows, page after page.
//
// The first page opens with the report header, then the page header; each row prints the
// headers of the groups that start on it (outermost first), the detail, and the footers of the
// groups that end on it (innermost first); the report footer follows the last row. Every page
// closes with the page footer at the bottom margin. A section that does not fit above the page
// footer goes whole onto the next page, as does a detail after the detail's rowsPerPage rows.
// Rows are ordered by the group fields, then by the template's sort fields, keeping the order
// they were read in otherwise.

#include "platform/basic/Date.h"
#include "platform/reports/Document.h"
#include "platform/reports/Template.h"
#include "platform/reports/Value.h"

namespace reports {

struct RenderOptions {
    basic::Date today; // what CurrentDate prints
};

// Throws TemplateError when the template names a field the rows do not have, or adds up a
// field that is not a number.
Document Render(const Template& tpl, const RowSet& rows, const RenderOptions& options);

} // namespace reports
