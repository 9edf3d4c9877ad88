// The photo picker's system dialog: one file for one photo, several for more, window-modal and awaited without a
// nested event loop; cancelling gives no paths, a camera pick and a count below one give none without a dialog.
#include "framework/platform/photo_picker.h"
#include "tests/support/run_task.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QFileDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Runs the pick, lets the test act on the dialog it opens, and gives the paths.
QStringList pickWith(int max, const std::function<void(QFileDialog&)>& act) {
    fw::PhotoPicker picker;
    std::optional<QStringList> result;
    auto task = [](fw::PhotoPicker& p, int max, std::optional<QStringList>& out) -> QCoro::Task<void> {
        out = co_await p.pick(false, max, QStringLiteral("Images (*.jpg *.png)"));
    }(picker, max, result);
    EXPECT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    if (QFileDialog* dialog = openDialog()) act(*dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    return result.value_or(QStringList{"never answered"});
}

}  // namespace

TEST(PhotoPicker, OnePhotoOpensTheSingleChoiceAndMoreTheMultipleOne) {
    QFileDialog::FileMode single{}, multiple{};
    Qt::WindowModality modality{};
    EXPECT_TRUE(pickWith(1, [&](QFileDialog& d) {
                    single = d.fileMode();
                    modality = d.windowModality();
                    d.reject();
                }).isEmpty());
    EXPECT_EQ(single, QFileDialog::ExistingFile);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_TRUE(pickWith(3, [&](QFileDialog& d) {
                    multiple = d.fileMode();
                    d.reject();
                }).isEmpty());
    EXPECT_EQ(multiple, QFileDialog::ExistingFiles);
}

TEST(PhotoPicker, OpensInPicturesOrHomeWithoutIt) {
    // Never in the working folder, which is the program's when it is started from a menu.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_FALSE(pictures.isEmpty());
    QDir(pictures).removeRecursively();
    QString opened;
    pickWith(1, [&](QFileDialog& d) {
        opened = d.directory().absolutePath();
        d.reject();
    });
    EXPECT_EQ(opened, QDir(QDir::homePath()).absolutePath());
    ASSERT_TRUE(QDir().mkpath(pictures));
    pickWith(1, [&](QFileDialog& d) {
        opened = d.directory().absolutePath();
        d.reject();
    });
    EXPECT_EQ(opened, QDir(pictures).absolutePath());
    QDir(pictures).removeRecursively();
}

TEST(PhotoPicker, NoCameraAndNoRoomGiveNoPathsWithoutADialog) {
    fw::PhotoPicker picker;
    EXPECT_TRUE(testing_support::runTask(picker.pick(true, 3, QString())).isEmpty());
    EXPECT_TRUE(testing_support::runTask(picker.pick(false, 0, QString())).isEmpty());
    EXPECT_EQ(openDialog(), nullptr);
}
