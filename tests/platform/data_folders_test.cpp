// The data folders are looked for beside the program, then in the installed share folder, then in
// the user's and the system's data folders; the first that holds files wins.
#include "platform/data_folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

// The order must match the order in which SetUp fills places_, because each Place value is used as
// an index into it.
enum Place { Beside, Share, UserData, SystemData };

class DataFolders : public ::testing::Test {
protected:
    // Points both XDG variables at fresh temporary folders and keeps the old values for TearDown.
    // The share path is cleaned so that it compares equal, as a string, with what findDataFolder
    // returns.
    void SetUp() override {
        ASSERT_TRUE(userData_.isValid() && systemData_.isValid());
        oldHome_ = qgetenv("XDG_DATA_HOME");
        oldDirs_ = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", QFile::encodeName(userData_.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData_.path()));
        const QDir exe(QCoreApplication::applicationDirPath());
        places_ = {exe.filePath(name_), QDir::cleanPath(exe.filePath("../share/kavrek31/" + name_)),
                   userData_.filePath("kavrek31/" + name_), systemData_.filePath("kavrek31/" + name_)};
    }
    void TearDown() override {
        // Beside and Share lie outside the temporary folders, so only this removal takes them away
        // between tests.
        for (const QString& p : places_) QDir(p).removeRecursively();
        qputenv("XDG_DATA_HOME", oldHome_);
        qputenv("XDG_DATA_DIRS", oldDirs_);
    }
    // Makes the folder of one place. Unless withFile is false, it also puts an empty a.png there,
    // which is enough for the place to count as holding files.
    void fill(Place place, bool withFile = true) {
        ASSERT_TRUE(QDir().mkpath(places_[place]));
        if (!withFile) return;
        QFile f(places_[place] + "/a.png");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The process id keeps this run's folders apart from those of another run of the test program.
    const QString name_ = QStringLiteral("DataFolderTest%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir userData_, systemData_;
    QByteArray oldHome_, oldDirs_;
    std::vector<QString> places_;
};

TEST_F(DataFolders, FirstPlaceHoldingFilesWins) {
    struct Case {
        std::vector<Place> filled;
        Place expected;
    };
    const Case cases[] = {
        {{Beside, Share, UserData, SystemData}, Beside},  // a build folder beats an installed copy
        {{Share, UserData, SystemData}, Share},           // installed under any prefix
        {{UserData, SystemData}, UserData},
        {{SystemData}, SystemData},
    };
    // Each case ends by removing all four folders, so the next case starts with none of them
    // present.
    for (const Case& c : cases) {
        for (Place p : c.filled) fill(p);
        EXPECT_EQ(findDataFolder(name_), places_[c.expected]) << "expected place " << c.expected;
        for (const QString& p : places_) QDir(p).removeRecursively();
    }
}

TEST_F(DataFolders, AnEmptyFolderDoesNotCount) {
    // Beside exists but is empty, so the lookup must go on past it and past Share to UserData.
    fill(Beside, false);
    fill(UserData);
    EXPECT_EQ(findDataFolder(name_), places_[UserData]);
}

TEST_F(DataFolders, NoneFoundGivesNothingAndAMessageNamingEveryPlace) {
    EXPECT_TRUE(findDataFolder(name_).isEmpty());
    const QString message = missingDataMessage(name_);
    // Every candidate place must appear in the message, including the share path built relative to
    // the program.
    for (const QString& p : places_) EXPECT_TRUE(message.contains(p)) << message.toStdString();
}

TEST(ApplicationIcon, EverySizeOfTheThemeBesideTheProgram) {
    QDir hicolor(QCoreApplication::applicationDirPath() + "/icons/hicolor");
    // This folder sits beside the program rather than in a temporary folder, so a leftover would
    // add sizes and change the result; the test stops instead of deleting it.
    ASSERT_FALSE(hicolor.exists()) << "left over from an earlier run: " << hicolor.path().toStdString();
    for (int size : {16, 48}) {
        ASSERT_TRUE(hicolor.mkpath(QStringLiteral("%1x%1/apps").arg(size)));
        QImage png(size, size, QImage::Format_ARGB32);
        png.fill(Qt::red);
        ASSERT_TRUE(png.save(hicolor.filePath(QStringLiteral("%1x%1/apps/kavrek31.png").arg(size))));
    }
    const QList<QSize> sizes = applicationIcon().availableSizes();
    QDir(QCoreApplication::applicationDirPath() + "/icons").removeRecursively();
    // Exactly the two sizes written above, 16 and 48, and no others.
    EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(48, 48)) && sizes.size() == 2);
}

}  // namespace
