#include "platform/ui/controls.h"

#include "platform/os/overloaded.h"
#include "platform/ui/icon_pictures.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

namespace kalvero {
namespace {

constexpr int kRowHeight = 24;

QLayout* Box(QBoxLayout::Direction direction, Items items, int gap)
{
    auto* box = new QBoxLayout(direction);
    box->setSpacing(gap);
    box->setContentsMargins({});
    for (const auto& item : items) {
        std::visit(Overloaded{
                       [&](QWidget* widget) { box->addWidget(widget); },
                       [&](QLayout* layout) { box->addLayout(layout); },
                       [&](Stretch) { box->addStretch(1); },
                   },
                   item);
    }
    return box;
}

} // namespace

QLayout* Across(Items items, int gap)
{
    return Box(QBoxLayout::LeftToRight, items, gap);
}

QLayout* Down(Items items, int gap)
{
    return Box(QBoxLayout::TopToBottom, items, gap);
}

QLayout* WithMargin(QLayout* layout)
{
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    return layout;
}

QLayout* Fields(int labelWidth, std::initializer_list<Field> fields)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kGap);
    grid->setVerticalSpacing(kTight);
    grid->setColumnMinimumWidth(0, labelWidth);
    grid->setColumnStretch(1, 1);
    for (int row = 0; const auto& [text, control, after] : fields) {
        auto* label = Caption(text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addLayout(after ? Across({control, *after}, kTight) : Across({control}), row, 1);
        ++row;
    }
    return grid;
}

QGroupBox* MyStatic(std::string_view caption, Items items, int gap)
{
    auto* group = new QGroupBox(ToQt(caption));
    group->setLayout(WithMargin(Down(items, gap)));
    return group;
}

QLabel* Caption(std::string_view text)
{
    auto* label = new QLabel(ToQt(text));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* SeparatorLine()
{
    auto* line = new QFrame;
    line->setFrameStyle(static_cast<int>(QFrame::HLine) | QFrame::Sunken);
    return line;
}

QPushButton* MyOk(std::string_view caption, std::function<void()> activate, int width, std::optional<Icon> Ikona)
{
    auto* button = new QPushButton(Ikona ? PictureOf(*Ikona) : QIcon(), ToQt(caption));
    // Not by its size hint, which is never narrow enough for "..".
    const auto needed = button->fontMetrics().horizontalAdvance(button->text()) + kGap + (Ikona ? kRowHeight : 0);
    button->setFixedSize(std::max(width, needed), std::max(kRowHeight, button->sizeHint().height()));
    QObject::connect(button, &QPushButton::clicked,
                     [button, activate = std::move(activate)] { Guarded(activate, button->window()); });
    return button;
}

QCheckBox* CheckBox(std::string_view caption, bool ticked)
{
    auto* box = new QCheckBox(ToQt(caption));
    box->setChecked(ticked);
    return box;
}

QLineEdit* Entry(std::string_view text, std::optional<int> maxLength)
{
    auto* entry = new QLineEdit(ToQt(text));
    // A pasted line break would end the line of a file that the text is stored in.
    entry->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\r\\n]*"), entry));
    if (maxLength)
        entry->setMaxLength(*maxLength);
    return entry;
}

QLineEdit* ReadOnlyEntry(std::string_view text)
{
    auto* entry = Entry(text);
    entry->setReadOnly(true);
    return entry;
}

QComboBox* DropDown(const std::vector<std::string>& entries, std::string_view chosen)
{
    auto* list = new QComboBox;
    for (const auto& entry : entries)
        list->addItem(ToQt(entry));
    if (!chosen.empty() && list->findText(ToQt(chosen)) < 0)
        list->addItem(ToQt(chosen));
    list->setCurrentIndex(list->findText(ToQt(chosen)));
    return list;
}

} // namespace kalvero
