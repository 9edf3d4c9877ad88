// Every sheet and screen the code opens by address compiles with the app's modules: a file renamed or moved
// fails here, not when someone taps the button that opens it.
#include "app/core/utils/qml_file.h"
#include "tests/support/qml/qml_harness.h"

#include <QQmlComponent>
#include <QStringList>
#include <gtest/gtest.h>

TEST(QmlFiles, EveryAddressTheCodeOpensLoads) {
    qml_support::QmlHarness harness;
    QStringList addresses;
    for (const QmlFile* file : QmlFile::all()) addresses << file->url().toString();
    // A feature's sheet in a subfolder, a core sheet and a kit sheet, as the helper spells them.
    for (const char* known :
         {"qrc:/qt/qml/Kivora/Auth/account_steps/ChangeAddressSheet.qml", "qrc:/qt/qml/Kivora/Lists/FiltersSheet.qml",
          "qrc:/qt/qml/Kivora/Widgets/ConfirmSheet.qml"})
        EXPECT_TRUE(addresses.contains(QLatin1String(known))) << known;
    for (const QmlFile* file : QmlFile::all()) {
        QQmlComponent component(&harness.engine(), file->url());
        EXPECT_TRUE(component.isReady()) << file->url().toString().toStdString() << "\n"
                                         << component.errorString().toStdString();
    }
}
