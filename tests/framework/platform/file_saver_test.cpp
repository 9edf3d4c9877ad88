// Saving through the desktop's save dialog: it opens in Documents (home without it) with the suggested name,
// the bytes land where the user chose, and a cancelled dialog writes nothing.
#include "framework/platform/file_saver.h"
#include "framework/platform/platform_error.h"
#include "tests/support/run_task.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QFileDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

std::optional<QString> saveWith(const QByteArray& bytes, const std::function<void(QFileDialog&)>& act) {
    fw::FileSaver saver;
    std::optional<std::optional<QString>> result;
    auto task = [](fw::FileSaver& s, QByteArray b, std::optional<std::optional<QString>>& out) -> QCoro::Task<void> {
        out = co_await s.save(b, QStringLiteral("statement.pdf"), QStringLiteral("PDF (*.pdf)"));
    }(saver, bytes, result);
    EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    if (QFileDialog* dialog = openDialog()) act(*dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    return result.value_or(QStringLiteral("never answered"));
}

// The seam the app's tests use: a dialog that answers a path.
class Answering : public fw::FileSaver {
public:
    QString answer;

protected:
    QCoro::Task<std::optional<QString>> askPath(QString, QString) override {
        std::optional<QString> copy = answer;  // clang 14 moves from a member named in co_return
        co_return copy;
    }
};

}  // namespace

TEST(FileSaver, TheDialogOffersTheNameInDocumentsAndTheFileLandsWhereChosen) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    QString folder, offered;
    QFileDialog::AcceptMode mode{};
    const QString target = QDir(documents).filePath(QStringLiteral("كشف حساب.pdf"));
    const std::optional<QString> saved = saveWith("%PDF-1.7 body", [&](QFileDialog& d) {
        folder = d.directory().absolutePath();
        offered = d.selectedFiles().value(0);
        mode = d.acceptMode();
        d.selectFile(target);
        static_cast<QDialog&>(d).accept();  // QFileDialog::accept, checked as the button would
    });
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(folder, QDir(documents).absolutePath());
    EXPECT_EQ(QFileInfo(offered).fileName(), QStringLiteral("statement.pdf"));
    ASSERT_EQ(saved, target);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.7 body"));
    file.close();

    // Cancelled: nothing written, nothing answered.
    QFile::remove(target);
    EXPECT_EQ(saveWith("x", [](QFileDialog& d) { d.reject(); }), std::nullopt);
    EXPECT_FALSE(QFile::exists(target));

    // Without a Documents folder the dialog opens at home.
    QDir(documents).removeRecursively();
    EXPECT_EQ(fw::FileSaver::startFolder(), QDir::homePath());
}

TEST(FileSaver, AWriteThatFailsThrows) {
    QTemporaryDir dir;
    Answering saver;
    saver.answer = dir.filePath(QStringLiteral("missing/folder/receipt.pdf"));
    EXPECT_THROW(testing_support::runTask(saver.save("x", "receipt.pdf", {})), fw::PlatformError);
    saver.answer = dir.filePath(QStringLiteral("receipt.pdf"));
    EXPECT_EQ(testing_support::runTask(saver.save("abc", "receipt.pdf", {})), saver.answer);
}
