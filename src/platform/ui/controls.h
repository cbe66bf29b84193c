// The controls of a dialog, and the rows and columns that they stand in. Each belongs to the layout that it is put
// into.
//
// A width is in pixels of an ordinary screen, and is the least: a control grows to fit its caption.
#pragma once

#include "platform/ui/icon.h"
#include "platform/ui/qt_text.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>
#include <variant>

namespace kalvero {

/// Takes the room that is left over.
struct Stretch {};

using Item = std::variant<QWidget*, QLayout*, Stretch>;
using Items = std::initializer_list<Item>;

/// Between controls, and around them.
inline constexpr int kGap = 12;
/// Between controls that belong together.
inline constexpr int kTight = 2;

QLayout* Across(Items items, int gap = kGap);
QLayout* Down(Items items, int gap = kGap);
QLayout* WithMargin(QLayout* layout);

struct Field {
    std::string_view label;
    QWidget* control;
    /// What stands close behind the control.
    std::optional<Item> after;
};

/// One under the other, with their labels to the left.
QLayout* Fields(int labelWidth, std::initializer_list<Field> fields);

/// A group box, with its `items` from the top down.
QGroupBox* MyStatic(std::string_view caption, Items items, int gap = kGap);

QLabel* Caption(std::string_view text);
QWidget* SeparatorLine();

/// A push button. What `activate` throws is shown to the user.
QPushButton* MyOk(std::string_view caption, std::function<void()> activate, int width = 96,
                  std::optional<Icon> Ikona = {});

QCheckBox* CheckBox(std::string_view caption, bool ticked);

QLineEdit* Entry(std::string_view text, std::optional<int> maxLength = {});
QLineEdit* ReadOnlyEntry(std::string_view text);

/// A list to choose from. It shows `chosen`, which becomes one more entry when it is none of them. Empty is no choice.
QComboBox* DropDown(const std::vector<std::string>& entries, std::string_view chosen = "");

inline std::string TextOf(const QLineEdit* entry)
{
    return entry->text().toStdString();
}

inline std::string TextOf(const QComboBox* list)
{
    return list->currentText().toStdString();
}

} // namespace kalvero
