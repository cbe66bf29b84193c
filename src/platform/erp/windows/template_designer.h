// The editor of a report template.
#pragma once

#include "platform/os/file.h"

#include <string>
#include <vector>

class QWidget;

namespace kalvero {

/// Lets the user edit `cText`, the text of the template `cTemplate`, and saves it whole. `fields` are those that the
/// list has declared, for the user to pick from. Returns when the editor is closed.
void DesignTemplate(QWidget* oOwner, const fs::path& cTemplate, std::string_view cText,
                    const std::vector<std::string>& fields);

} // namespace kalvero
