#include "core/conversion/OutputFiles.h"

#include "core/conversion/OutputPlan.h"
#include "core/conversion/TemporaryOutput.h"

#include "support/KilledWriter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

TEST(OutputFiles, MakeUniqueFileNameCountsUpFromOne)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip.avi"));
    EXPECT_EQ(MakeUniqueFileName(clip), clip);
    ASSERT_TRUE(testsupport::writeFile(clip, "x"));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_001.avi")));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("clip_001.avi")), "x"));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_002.avi")));
    // A directory or a dangling link occupies the name too.
    QDir(dir.path()).mkdir(QStringLiteral("clip_002.avi"));
    QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("clip_003.avi")));
    EXPECT_EQ(MakeUniqueFileName(clip), dir.filePath(QStringLiteral("clip_004.avi")));
    // Numbers beyond the width grow; a dot in a directory name is not the extension.
    const QString odd = dir.filePath(QStringLiteral("d.x/noext"));
    ASSERT_TRUE(testsupport::writeFile(odd, "x"));
    EXPECT_EQ(MakeUniqueFileName(odd), dir.filePath(QStringLiteral("d.x/noext_001")));
    EXPECT_EQ(MakeUniqueFileName(clip, QStringLiteral("-"), 5), dir.filePath(QStringLiteral("clip-00001.avi")));
}

TEST(OutputFiles, OutputNameBesideInputOrInChosenDirectory)
{
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v/a.3gp"), QString(), QStringLiteral("avi")),
              QStringLiteral("/v/a.avi"));
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v/a.b.3gp"), QStringLiteral("/out/"), QStringLiteral("mpg")),
              QStringLiteral("/out/a.b.mpg"));
    EXPECT_EQ(OutputFileNameFor(QStringLiteral("/v.d/noext"), QString(), QStringLiteral("avi")),
              QStringLiteral("/v.d/noext.avi"));
    EXPECT_EQ(NormalizeInputName(QStringLiteral("/v//sub/../a.3gp")), QStringLiteral("/v/a.3gp"));
}

TEST(OutputFiles, SameFileThroughLinksAndDots)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.avi"));
    ASSERT_TRUE(testsupport::writeFile(a, "x"));
    QFile::link(a, dir.filePath(QStringLiteral("link.avi")));
    QFile::link(dir.path(), dir.filePath(QStringLiteral("dirlink")));
    EXPECT_TRUE(IsSameFile(a, a));
    EXPECT_TRUE(IsSameFile(a, dir.filePath(QStringLiteral("link.avi"))));
    EXPECT_TRUE(IsSameFile(a, dir.filePath(QStringLiteral("dirlink/a.avi"))));
    EXPECT_FALSE(IsSameFile(a, dir.filePath(QStringLiteral("b.avi"))));
}

TEST(OutputFiles, DeleteFileForcedRemovesReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("ro.avi"));
    ASSERT_TRUE(testsupport::writeFile(f, ""));
    QFile::setPermissions(f, QFile::ReadOwner);
    EXPECT_TRUE(DeleteFileForced(f));
    EXPECT_FALSE(QFile::exists(f));
    EXPECT_FALSE(DeleteFileForced(f));
}

namespace {

mode_t modeOf(const QString &name)
{
    struct stat st {};
    ::stat(QFile::encodeName(name).constData(), &st);
    return st.st_mode & 07777;
}

// The process's umask for the object's life.
struct Umask {
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}   // namespace

// The encoder's file is hidden beside the final name, made as any new file is (the umask gives
// its mode), and takes the final name only on commit; nothing stands under the final name before.
TEST(TemporaryOutput, HiddenUntilCommittedWithTheUmasksMode)
{
    for (const auto &[mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}}) {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("x.avi"));
        const Umask umask(mask);
        TTemporaryOutput t;
        ASSERT_TRUE(t.Create(out));
        const QString temp = t.TempName();
        EXPECT_TRUE(IsTemporaryOutputName(QFileInfo(temp).fileName())) << temp.toStdString();
        EXPECT_TRUE(temp.endsWith(QLatin1String(".part.avi")));
        EXPECT_EQ(QFileInfo(temp).path(), dir.path());
        EXPECT_FALSE(QFileInfo::exists(out));
        ASSERT_TRUE(testsupport::writeFile(temp, "whole"));
        ASSERT_TRUE(t.Commit(false));
        EXPECT_EQ(testsupport::readFile(out), QByteArray("whole"));
        EXPECT_EQ(modeOf(out), mode);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("x.avi")});
    }
}

// A name taken while the encoder ran is never replaced unless the row overwrites: the rename
// rule numbers the name the plan started from.
TEST(TemporaryOutput, CommitNeverReplacesUnlessOverwriting)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x_001.avi"));
    TTemporaryOutput t;
    ASSERT_TRUE(t.Create(out, nullptr, dir.filePath(QStringLiteral("x.avi"))));
    ASSERT_TRUE(testsupport::writeFile(t.TempName(), "new"));
    ASSERT_TRUE(testsupport::writeFile(out, "someone else's"));
    ASSERT_TRUE(t.Commit(false));
    EXPECT_EQ(t.FinalName(), dir.filePath(QStringLiteral("x_002.avi")));
    EXPECT_EQ(testsupport::readFile(out), QByteArray("someone else's"));
    EXPECT_EQ(testsupport::readFile(t.FinalName()), QByteArray("new"));
}

// Overwrite keeps the old file until success; the new one keeps its mode whatever the umask.
TEST(TemporaryOutput, OverwriteKeepsTheOldFileUntilSuccessAndItsMode)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.avi"));
    ASSERT_TRUE(testsupport::writeFile(out, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0664), 0);
    const Umask umask(077);
    {
        TTemporaryOutput t;
        ASSERT_TRUE(t.Create(out));
        ASSERT_TRUE(testsupport::writeFile(t.TempName(), "half"));
    }
    EXPECT_EQ(testsupport::readFile(out), QByteArray("old"));
    TTemporaryOutput t;
    ASSERT_TRUE(t.Create(out));
    ASSERT_TRUE(testsupport::writeFile(t.TempName(), "new"));
    EXPECT_TRUE(t.Commit(true));
    EXPECT_EQ(testsupport::readFile(out), QByteArray("new"));
    EXPECT_EQ(modeOf(out), mode_t(0664));
    EXPECT_EQ(filesIn(dir.path()).size(), 1);
}

// A stem as long as the file system allows still gets a hidden name that fits; a final name
// that does not fit is refused in the system's words.
TEST(TemporaryOutput, LongNamesFitOrAreRefused)
{
    QTemporaryDir dir;
    const QString stem = QString(125, QChar(0x00E9));   // 250 bytes in UTF-8
    TTemporaryOutput t;
    ASSERT_TRUE(t.Create(dir.filePath(stem + QStringLiteral(".avi"))));
    EXPECT_LE(QFile::encodeName(QFileInfo(t.TempName()).fileName()).size(), 255);
    EXPECT_TRUE(IsTemporaryOutputName(QFileInfo(t.TempName()).fileName()));
    ASSERT_TRUE(testsupport::writeFile(t.TempName(), "x"));
    EXPECT_TRUE(t.Commit(false));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(stem + QStringLiteral(".avi"))));

    QString why;
    TTemporaryOutput tooLong;
    EXPECT_FALSE(tooLong.Create(dir.filePath(QString(253, QLatin1Char('a')) + QStringLiteral(".avi")), &why));
    EXPECT_EQ(why, QStringLiteral("File name too long"));
}

// What a killed run left goes; a running row's file, the user's own files whatever their
// names (even one of the hidden pattern), and links stay.
TEST(TemporaryOutput, OnlyLeftoversOfKilledRunsAreRemoved)
{
    QTemporaryDir dir;
    TTemporaryOutput running;
    ASSERT_TRUE(running.Create(dir.filePath(QStringLiteral("a.avi"))));
    const QString left = testsupport::LeaveKilledHiddenFile(dir.filePath(QStringLiteral("b.avi")));
    ASSERT_TRUE(IsTemporaryOutputName(QFileInfo(left).fileName())) << left.toStdString();
    const QStringList users = {QStringLiteral(".report.draft1.part"), QStringLiteral(".budget.2024v2.part.xlsx"),
                               QStringLiteral(".b.Ab12Cd.part.avi"), QStringLiteral(".b.part.avi")};
    for (const QString &name : users)
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(name), "mine"));
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("target")), "t"));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("target")), dir.filePath(QStringLiteral(".c.Ab12Cd.part.avi"))));

    EXPECT_EQ(RemoveLeftoverOutputs(dir.path()), QStringList{left});
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(running.TempName()));
    for (const QString &name : users)
        EXPECT_EQ(testsupport::readFile(dir.filePath(name)), QByteArray("mine")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".c.Ab12Cd.part.avi"))).isSymLink());
    // Its record went with it: a user's file given that name later stays.
    ASSERT_TRUE(testsupport::writeFile(left, "mine"));
    EXPECT_EQ(RemoveLeftoverOutputs(dir.path()), QStringList());
    // The running row's file goes on release, and with it its record.
    const QString runningTemp = running.TempName();
    running.Release();
    ASSERT_TRUE(testsupport::writeFile(runningTemp, "mine"));
    EXPECT_EQ(RemoveLeftoverOutputs(dir.path()), QStringList());
}

// Under Skip a name another program took while the row ran stays theirs: the row gives up its
// file. A free name is taken as usual.
TEST(TemporaryOutput, SkipGivesWayToANameTakenMeanwhile)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.avi"));
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "free");
        QFile::remove(out);
        TTemporaryOutput t;
        ASSERT_TRUE(t.Create(out));
        ASSERT_TRUE(testsupport::writeFile(t.TempName(), "ours"));
        if (taken)
            ASSERT_TRUE(testsupport::writeFile(out, "theirs"));
        EXPECT_TRUE(t.Commit(TIfTaken::Skip));
        EXPECT_EQ(t.Skipped(), taken);
        EXPECT_EQ(testsupport::readFile(out), QByteArray(taken ? "theirs" : "ours"));
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("x.avi")});
    }
}

// One pass decides every name: clashes inside the batch take the rename rule as clashes with
// files on disk do, whatever the policy would do with a file on disk.
TEST(OutputPlan, EveryRowGetsItsOwnName)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString phone1 = dir.filePath(QStringLiteral("phone1/VID001.3gp"));
    const QString phone2 = dir.filePath(QStringLiteral("phone2/VID001.3gp"));
    const QString mp4 = dir.filePath(QStringLiteral("phone1/VID001.mp4"));
    const QString avi = dir.filePath(QStringLiteral("phone1/own.avi"));
    for (const QString &f : {phone1, phone2, mp4, avi})
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()) && testsupport::writeFile(f, "clip"));
    using K = TOutputKind;
    const QString vid = out + QStringLiteral("/VID001.avi");
    const QString vid1 = out + QStringLiteral("/VID001_001.avi");
    const QString vid2 = out + QStringLiteral("/VID001_002.avi");
    struct Case {
        const char *what;
        bool existing;   // out/VID001.avi is there before the run
        int policy;
        QList<std::pair<QString, K>> expected;
    };
    const Case cases[] = {
        {"rename", false, oeRename, {{vid, K::New}, {vid1, K::Renamed}, {vid2, K::Renamed}}},
        {"rename, on disk",
         true,
         oeRename,
         {{vid1, K::Renamed}, {vid2, K::Renamed}, {out + QStringLiteral("/VID001_003.avi"), K::Renamed}}},
        {"overwrite", false, oeOverwrite, {{vid, K::New}, {vid1, K::Renamed}, {vid2, K::Renamed}}},
        {"overwrite, on disk", true, oeOverwrite, {{vid, K::Overwritten}, {vid1, K::Renamed}, {vid2, K::Renamed}}},
        {"skip", false, oeSkip, {{vid, K::New}, {vid, K::Skipped}, {vid, K::Skipped}}},
        {"skip, on disk", true, oeSkip, {{vid, K::Skipped}, {vid, K::Skipped}, {vid, K::Skipped}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        if (c.existing)
            ASSERT_TRUE(QDir().mkpath(out) && testsupport::writeFile(vid, "old"));
        const QList<TPlannedOutput> plan = PlanOutputs({phone1, phone2, mp4}, out, {QStringLiteral("avi")}, c.policy);
        ASSERT_EQ(plan.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(plan[i].Name, c.expected[i].first) << i;
            EXPECT_EQ(plan[i].Kind, c.expected[i].second) << i;
            EXPECT_EQ(plan[i].Unnumbered, vid);
        }
    }
    // An output never replaces an input of the batch.
    const QList<TPlannedOutput> own = PlanOutputs({avi}, QString(), {QStringLiteral("avi")}, oeOverwrite);
    EXPECT_EQ(own[0].Name, dir.filePath(QStringLiteral("phone1/own_001.avi")));
    EXPECT_EQ(own[0].Kind, TOutputKind::Renamed);
}

// Under Overwrite the batch alone numbers the rows that share a name, whatever is on disk: a
// run made again replaces the same files. Rename goes on numbering against the disk.
TEST(OutputPlan, OverwriteNumbersSharedNamesByTheBatchAlone)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    QStringList inputs;
    for (const char *sub : {"a", "a b", "deep/er"}) {
        inputs << dir.filePath(QLatin1String(sub) + QStringLiteral("/clip.3gp"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(inputs.back()).path()) && testsupport::writeFile(inputs.back(), "clip"));
    }
    ASSERT_TRUE(QDir().mkpath(out));
    for (const char *name : {"clip.avi", "clip_001.avi", "clip_002.avi", "clip_003.avi"})
        ASSERT_TRUE(testsupport::writeFile(out + u'/' + QLatin1String(name), "old"));
    const auto names = [&](int policy) {
        QStringList n;
        for (const TPlannedOutput &o : PlanOutputs(inputs, out, {QStringLiteral("avi")}, policy))
            n << QFileInfo(o.Name).fileName();
        return n;
    };
    EXPECT_EQ(names(oeOverwrite), (QStringList{"clip.avi", "clip_001.avi", "clip_002.avi"}));
    EXPECT_EQ(names(oeRename), (QStringList{"clip_004.avi", "clip_005.avi", "clip_006.avi"}));
    const QList<TPlannedOutput> plan = PlanOutputs(inputs, out, {QStringLiteral("avi")}, oeOverwrite);
    EXPECT_EQ(plan[0].Kind, TOutputKind::Overwritten);
    for (const TPlannedOutput &o : plan)
        EXPECT_EQ(o.IfTaken, TIfTaken::Replace);
}

// A kept tree gives each input the output folder plus its folder below its root, so the rename
// rule sees one folder at a time; without an output folder or a root the output stays flat.
TEST(OutputPlan, KeptTreePlansEachFolderApart)
{
    QTemporaryDir dir;
    const QString phone = dir.filePath(QStringLiteral("phone"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString a = phone + QStringLiteral("/DCIM/100/clip.3gp");
    const QString b = phone + QStringLiteral("/DCIM/101/clip.3gp");
    const QString c = phone + QStringLiteral("/DCIM/100/clip.mp4");
    const QString top = phone + QStringLiteral("/clip.3gp");
    for (const QString &f : {a, b, c, top})
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()) && testsupport::writeFile(f, "clip"));
    using K = TOutputKind;
    const QString flat = out + QStringLiteral("/clip.avi");
    const QString in100 = out + QStringLiteral("/DCIM/100/clip.avi");
    struct Case {
        const char *what;
        QStringList inputs;
        QString outDir;
        QStringList roots;
        QList<std::tuple<QString, K, QString>> expected;   // name, kind, subfolder
    };
    const Case cases[] = {
        {"no roots: flat as before",
         {a, b},
         out,
         {},
         {{flat, K::New, {}}, {out + QStringLiteral("/clip_001.avi"), K::Renamed, {}}}},
        {"two folders: no rename",
         {a, b},
         out,
         {phone, phone},
         {{in100, K::New, QStringLiteral("DCIM/100")},
          {out + QStringLiteral("/DCIM/101/clip.avi"), K::New, QStringLiteral("DCIM/101")}}},
        {"one folder: renamed there",
         {a, c},
         out,
         {phone, phone},
         {{in100, K::New, QStringLiteral("DCIM/100")},
          {out + QStringLiteral("/DCIM/100/clip_001.avi"), K::Renamed, QStringLiteral("DCIM/100")}}},
        {"file at the root and one added alone",
         {top, b},
         out,
         {phone, QString()},
         {{flat, K::New, {}}, {out + QStringLiteral("/clip_001.avi"), K::Renamed, {}}}},
        {"no output folder: beside the input",
         {a, b},
         QString(),
         {phone, phone},
         {{phone + QStringLiteral("/DCIM/100/clip.avi"), K::New, {}},
          {phone + QStringLiteral("/DCIM/101/clip.avi"), K::New, {}}}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        const QList<TPlannedOutput> plan = PlanOutputs(t.inputs, t.outDir, {QStringLiteral("avi")}, oeRename, t.roots);
        ASSERT_EQ(plan.size(), t.expected.size());
        for (int i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].Name, std::get<0>(t.expected[i])) << i;
            EXPECT_EQ(plan[i].Kind, std::get<1>(t.expected[i])) << i;
            EXPECT_EQ(plan[i].SubFolder, std::get<2>(t.expected[i])) << i;
        }
    }
}
