#include "settings/settings_tree.h"

#include "platform/ui/dialog.h"
#include "platform/ui/icon_pictures.h"

#include <QStyleFactory>
#include <QTreeWidget>

namespace kalvero {
namespace {

const struct {
    std::string_view caption;
    std::vector<std::string_view> pages;
} aKonfig[] = {
    {"Ustawienia główne", {"Baza danych"}},
    {"Wydruki fiskalne"},
    {"Wydruki seryjne"},
    {"Monitor produkcji"},
    {"Wysyłka dokumentów"},
    {"Usługi dodatkowe"},
};

void AddKonfigTree(QTreeWidget* oTree)
{
    const auto showFolder = [](QTreeWidgetItem* group) {
        group->setIcon(0, PictureOf(group->isExpanded() ? Icon::OpenFolder : Icon::Folder));
    };
    QObject::connect(oTree, &QTreeWidget::itemExpanded, showFolder);
    QObject::connect(oTree, &QTreeWidget::itemCollapsed, showFolder);

    for (const auto& [caption, pages] : aKonfig) {
        auto* group = new QTreeWidgetItem(oTree, {ToQt(caption)});
        showFolder(group);
        for (const auto page : pages)
            (new QTreeWidgetItem(group, {ToQt(page)}))->setIcon(0, PictureOf(Icon::Leaf));
    }
    oTree->topLevelItem(0)->setExpanded(true);
}

void ShowDaneKonf(const QTreeWidgetItem* oItem, QGroupBox* oGroup)
{
    oGroup->setTitle(oItem ? oItem->text(0) : "");
}

class SettingsTree : public MyDialog {
public:
    SettingsTree() : MyDialog(nullptr, "Konfiguracja", {288, 124}, {637, 461})
    {
        auto* oTree = new QTreeWidget;
        oTree->setHeaderHidden(true);
        // The usual style draws no lines between the items.
        auto* lines = QStyleFactory::create("Windows");
        lines->setParent(oTree);
        oTree->setStyle(lines);
        oTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        AddKonfigTree(oTree);
        auto* oGroup = MyStatic("", {Stretch()});
        oGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(oTree, &QTreeWidget::currentItemChanged, oGroup,
                         [oGroup](const QTreeWidgetItem* oItem) { ShowDaneKonf(oItem, oGroup); });

        auto* save = MyOk("Zapisz i zamknij", {}, 144);
        save->setEnabled(false);
        auto* cancel = CloseButton("Anuluj");
        SetContent({Across({Down({oTree, Across({save, cancel})}), oGroup})});
        cancel->setFocus();
    }
};

} // namespace

void KonfigAll(QWidget* oFocus)
{
    ShowDialog([] { return std::make_unique<SettingsTree>(); });
    if (oFocus)
        QMetaObject::invokeMethod(oFocus, [oFocus] { oFocus->activateWindow(); });
}

} // namespace kalvero
