// What an attacker would mail to a site: it poses as a plugin of Qt's, and leaves a file when it is loaded.

#include <QObject>

#include <fstream>

class PlantedPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "planted_plugin.json")
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): the open mode is a constant, not a variable
static const std::ofstream kTrace("Planted.Ran");

#include "planted_plugin.moc"
