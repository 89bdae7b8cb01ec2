#include "platform/qt_files.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fstream>

#include "support/test_game.h"

namespace {

const std::string kSave = "KAVREK_31.DAT";
constexpr std::size_t kLimit = 720720;

struct Folder {
    QTemporaryDir dir;
    std::string path(const std::string& name) const {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string bytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    QStringList entries() const {
        QStringList e = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
        e.sort();
        return e;
    }
};

// A syscall that fails with err, once it has been called `after` times successfully.
template <class F>
F failing(F real, int err, int after = 0) {
    auto calls = std::make_shared<int>(0);
    return [real, err, after, calls](auto... args) {
        if ((*calls)++ >= after) {
            errno = err;
            return decltype(real(args...))(-1);
        }
        return real(args...);
    };
}

}  // namespace

// Whatever step of a save fails, the last good file stays as it was, no temporary file is left
// and the player gets a reason in German.
TEST(QtFileStore, EveryFailingStepKeepsTheOldFileAndSaysWhy) {
    // A short write followed by ENOSPC is the full disk that the final buffered write runs into.
    auto shortThenFull = [](int fd, const void* data, size_t size) -> ssize_t {
        static int calls = 0;
        if (calls++ % 2 == 0) return ::write(fd, data, std::min<size_t>(size, 7));
        errno = ENOSPC;
        return -1;
    };
    struct Case {
        const char* what;
        FileSyscalls calls;
        std::string reason;
    };
    std::vector<Case> cases(6);
    cases[0] = {"write", {}, "Auf dem Datenträger ist kein Platz mehr frei"};
    cases[0].calls.write = failing(std::function<ssize_t(int, const void*, size_t)>(::write), ENOSPC);
    cases[1] = {"final write after a short one", {}, "Auf dem Datenträger ist kein Platz mehr frei"};
    cases[1].calls.write = shortThenFull;
    cases[2] = {"flush to disk", {}, "Der Datenträger meldet einen Schreibfehler"};
    cases[2].calls.fsyncFile = failing(std::function<int(int)>(::fsync), EIO);
    cases[3] = {"close", {}, "Auf dem Datenträger ist kein Platz mehr frei"};
    cases[3].calls.closeFile = failing(std::function<int(int)>(::close), EDQUOT);
    cases[4] = {"rename", {}, "Im Spielordner darf nicht geschrieben werden"};
    cases[4].calls.rename = failing(std::function<int(const char*, const char*)>(::rename), EACCES);
    cases[5] = {"folder flush", {}, "Der Datenträger meldet einen Schreibfehler"};
    cases[5].calls.fsyncFolder = failing(std::function<int(int)>(::fsync), EIO);

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.put(kSave, "old\r\ngame\r\n");
        QtFileStore store(f.dir.path(), c.calls);
        std::string error;
        EXPECT_FALSE(store.writeLines(kSave, {"new", "game", "with more lines"}, &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(f.entries(), QStringList{QString::fromStdString(kSave)});  // no temporary left
        // The folder flush comes after the rename: the file is then the new one, complete.
        const std::string expected =
            std::string(c.what) == "folder flush" ? "new\r\ngame\r\nwith more lines\r\n" : "old\r\ngame\r\n";
        EXPECT_EQ(f.bytes(kSave), expected);
        // And the player is told which of the two it is.
        EXPECT_EQ(store.writeNote(kSave).find("schon an ihrem Platz") != std::string::npos,
                  std::string(c.what) == "folder flush");
    }
}

TEST(QtFileStore, WritesCp1252WithCrLfAndKeepsThePermissions) {
    Folder f;
    f.put(kSave, "old\r\n");
    ASSERT_EQ(::chmod(f.path(kSave).c_str(), 0640), 0);
    QtFileStore store(f.dir.path());
    std::string error;
    ASSERT_TRUE(store.writeLines(kSave, {"Größe", "", "x"}, &error)) << error;
    EXPECT_EQ(f.bytes(kSave),
              "Gr\xF6\xDF"
              "e\r\n\r\nx\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(f.path(kSave).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(f.entries().size(), 1);
}

// The disk really full: a tiny file system where the new save cannot fit.
TEST(QtFileStore, FullDiskKeepsTheOldSave) {
    Folder f;
    const QByteArray where = f.dir.path().toLocal8Bit();
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmount {
        QByteArray where;
        ~Unmount() { ::umount(where.constData()); }
    } unmount{where};
    QtFileStore store(f.dir.path());
    std::string error;
    ASSERT_TRUE(store.writeLines(kSave, {"first save"}, &error)) << error;
    f.put("filler", std::string(64 * 1024, 'x'));  // stops where the disk is full
    std::vector<std::string> big(360, std::string(100, 'y'));
    EXPECT_FALSE(store.writeLines(kSave, big, &error));
    EXPECT_EQ(error, "Auf dem Datenträger ist kein Platz mehr frei");
    EXPECT_EQ(f.bytes(kSave), "first save\r\n");
    EXPECT_EQ(f.entries(), (QStringList{QString::fromStdString(kSave), "filler"}));
}

TEST(QtFileStore, AnyLineEndEndsALine) {
    Folder f;
    QtFileStore store(f.dir.path());
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},     {"a\r\rb\n\nc\r\n\r\n", {"a", "", "b", "", "c", ""}},
        {"\xC4pfel\r", {"Äpfel"}},
    };
    for (const auto& [bytes, lines] : cases) {
        f.put("f.txt", bytes);
        EXPECT_EQ(store.readLines("f.txt", 100), lines) << bytes;
    }
}

// Anything but a regular file within the limit reads as missing, with a reason, and at once.
TEST(QtFileStore, PipesFoldersAndOversizedFilesAreRefusedWithoutWaiting) {
    Folder f;
    QtFileStore store(f.dir.path());
    EXPECT_EQ(store.readLines("missing", kLimit), std::nullopt);
    EXPECT_EQ(store.readRefusal("missing"), "");

    ASSERT_EQ(::mkfifo(f.path("K31_News.txt").c_str(), 0644), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(store.readLines("K31_News.txt", 65536), std::nullopt);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(store.readRefusal("K31_News.txt"), "„K31_News.txt“ ist keine gewöhnliche Datei und wurde nicht gelesen.");

    ASSERT_EQ(::symlink("/dev/zero", f.path("device").c_str()), 0);  // endless if it were read
    EXPECT_EQ(store.readLines("device", kLimit), std::nullopt);
    EXPECT_NE(store.readRefusal("device"), "");

    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QString::fromStdString(kSave)));
    EXPECT_EQ(store.readLines(kSave, kLimit), std::nullopt);
    EXPECT_NE(store.readRefusal(kSave), "");

    f.put("big.txt", std::string(65537, 'x'));
    EXPECT_EQ(store.readLines("big.txt", 65536), std::nullopt);
    EXPECT_EQ(store.readRefusal("big.txt"), "„big.txt“ ist größer als 64 KiB und wurde nicht gelesen.");
    f.put("big.txt", std::string(65536, 'x'));  // exactly at the limit is fine
    EXPECT_EQ(store.readLines("big.txt", 65536)->size(), 1u);
    EXPECT_EQ(store.readRefusal("big.txt"), "");
}

TEST(QtFileStore, LeftoversOfEarlierRunsAreRemovedOthersStay) {
    Folder f;
    const std::string keep[] = {kSave, "KAVREK_31.DAT.txt", "KAVREK_31.DAT.abc", "OTHER.DAT.Ab12Cd", "fresh"};
    for (const std::string& n : keep) f.put(n, "x");
    for (const std::string n : {"KAVREK_31.DAT.Ab12Cd", "KAVREK_31.DAT.zzzzzz"}) {
        f.put(n, "half a save");
        utimbuf old{1000000000, 1000000000};
        ASSERT_EQ(::utime(f.path(n).c_str(), &old), 0);
    }
    QtFileStore store(f.dir.path());
    f.put("KAVREK_31.DAT.Zz99Yy", "a save of this run, in progress");
    utimbuf later{::time(nullptr) + 60, ::time(nullptr) + 60};
    ::utime(f.path("KAVREK_31.DAT.Zz99Yy").c_str(), &later);
    EXPECT_EQ(store.removeLeftovers(kSave), 2);
    QStringList expected;
    for (const std::string& n : keep) expected << QString::fromStdString(n);
    expected << "KAVREK_31.DAT.Zz99Yy";
    expected.sort();
    EXPECT_EQ(f.entries(), expected);
}

// A pipe in place of the save file and a huge news file: the start screen comes up at once,
// offers only a new game and says why.
TEST(QtFileStore, StartUpWithHostileFilesCompletesAndSaysWhy) {
    Folder f;
    ASSERT_EQ(::mkfifo(f.path(kSave).c_str(), 0644), 0);
    QFile news(QString::fromStdString(f.path("K31_News.txt")));
    ASSERT_TRUE(news.open(QIODevice::WriteOnly));
    ASSERT_TRUE(news.resize(30 * 1024 * 1024));  // sparse: quick to make, 30 MB to read
    news.close();

    TestGame t;
    QtFileStore store(f.dir.path());
    t.g().io.files = &store;
    QElapsedTimer clock;
    clock.start();
    programStart(t.g());
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(t.g().ui.get("StartTheGame").visible);
    EXPECT_EQ(t.g().ui.startNotes,
              (std::vector<std::string>{"„K31_News.txt“ ist größer als 64 KiB und wurde nicht gelesen.",
                                        "„KAVREK_31.DAT“ ist keine gewöhnliche Datei und wurde nicht gelesen. Es "
                                        "kann nur ein neues Spiel begonnen werden."}));

    // Once the files are sound again, the notes go.
    ::unlink(f.path(kSave).c_str());
    ::unlink(f.path("K31_News.txt").c_str());
    programStart(t.g());
    EXPECT_TRUE(t.g().ui.startNotes.empty());
}
