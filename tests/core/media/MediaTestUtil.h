#pragma once
// Helpers for the media tests: an application object (the runner needs one), a locale
// switch, and the fake MediaInfo library's answer table.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

namespace mediatest {

inline void ensureApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_core_media";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// Sets the default locale for one scope.
class LocaleScope
{
public:
    explicit LocaleScope(QLocale::Language language, QLocale::Territory territory) : m_old(QLocale())
    {
        QLocale::setDefault(QLocale(language, territory));
    }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// The table the fake library answers from, and the log of the calls it received.
class FakeMediaInfo
{
public:
    FakeMediaInfo()
    {
        qputenv("FAKE_MEDIAINFO_TABLE", tablePath().toUtf8());
        qputenv("FAKE_MEDIAINFO_LOG", logPath().toUtf8());
        write();
    }
    ~FakeMediaInfo()
    {
        qunsetenv("FAKE_MEDIAINFO_TABLE");
        qunsetenv("FAKE_MEDIAINFO_LOG");
    }
    static QString library() { return testsupport::fakeMediaInfoPath(); }

    FakeMediaInfo &set(int kind, int number, const QString &parameter, const QString &value)
    {
        m_rows << QStringLiteral("%1\t%2\t%3\t%4").arg(kind).arg(number).arg(parameter, value);
        return write();
    }
    FakeMediaInfo &row(const QString &raw)
    {
        m_rows << raw;
        return write();
    }
    QStringList calls() const
    {
        return QString::fromUtf8(testsupport::readFile(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clearCalls() const { QFile::remove(logPath()); }
    QString dir() const { return m_dir.path(); }

private:
    QString tablePath() const { return m_dir.filePath(QStringLiteral("table.txt")); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("calls.log")); }
    FakeMediaInfo &write()
    {
        testsupport::writeFile(tablePath(), m_rows.join(QLatin1Char('\n')).toUtf8());
        return *this;
    }

    QTemporaryDir m_dir;
    QStringList m_rows;
};

}   // namespace mediatest
