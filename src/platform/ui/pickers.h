// Small dialogs that fill a field. Each starts from what the field holds, and leaves it alone when it is cancelled.
#pragma once

#include "platform/db/ado_db.h"

class QLineEdit;
class QWidget;

namespace kalvero {

/// How a date stands on the screen.
inline constexpr std::string_view kShownDate = "dd.mm.yyyy";

/// A directory.
void MyDirSel(QWidget* oDlg, QLineEdit* oEntry, std::string_view cTitle);

/// A date.
void WyborDaty(QWidget* oDlg, QLineEdit* oField);

/// A code list, out of `codes`, whose rows are a code and its description.
void PickCodes(QWidget* oDlg, std::string_view cTitle, const ResultSet& codes, QLineEdit* oEntry);

/// The same out of the codes of one kind in KodyZus.
void Kody(QWidget* oDlg, AdoDb& xoAdo, const std::string& cKind, QLineEdit* oEntry);

} // namespace kalvero
