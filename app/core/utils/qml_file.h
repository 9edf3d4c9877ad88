#pragma once
// The address of a QML file in one of the app's modules, for the sheets and screens that C++ opens itself (the
// registered screens come through the registry). Each is made once, at namespace scope, and listed, so that one
// test loads every such file.
#include <QString>
#include <QUrl>
#include <vector>

class QmlFile {
public:
    // module: the URI after "Kivora." ("Auth", "Lists"); path: the file inside the module ("widgets/Sheet.qml").
    QmlFile(const char* module, const char* path);
    QmlFile(const QmlFile&) = delete;
    QmlFile& operator=(const QmlFile&) = delete;

    const QUrl& url() const { return url_; }
    operator const QUrl&() const { return url_; }

    // Every QmlFile of the loaded program, in the order they were made.
    static const std::vector<const QmlFile*>& all();

private:
    QUrl url_;
};
