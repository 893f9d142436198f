/*
 * Saves the model's full file names to a list file and reads such files back. Each line is tidied
 * into a name and handed to AddFiles, so the usual add checks apply.
 */
#include "core/filelist/FileListFile.h"

#include "core/app/TextFile.h"

bool SaveFileList(const TFileListModel &model, const QString &lstFile)
{
    QString text;
    QStringList files;
    for (int r = 0; r < model.rowCount(); ++r) {
        files << model.GetNgFullFileName(r);
        // Every line, the last included, ends in CR LF.
        text += files.back() + QLatin1String("\r\n");
    }
    // A list saved under a clip's name never replaces the clip.
    return WriteTextFileAtomic(lstFile, text, nullptr, files);
}

QString FileListLineToName(const QString &line)
{
    // With no slash, lastIndexOf gives -1, so dir is empty and the line comes back unchanged. For
    // "dir/./a.3gp", dir is "dir/./", which becomes "dir/." and then "dir", giving "dir/a.3gp".
    const qsizetype slash = line.lastIndexOf(QLatin1Char('/'));
    QString dir = line.left(slash + 1);
    const QString name = line.mid(slash + 1);
    // The root keeps its separator: "/a.3gp" must not turn into a relative "a.3gp".
    if (dir == QLatin1String("/"))
        return line;
    if (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (dir.endsWith(QLatin1String("/.")))
        dir.chop(2);
    if (!dir.isEmpty())
        dir += QLatin1Char('/');
    return dir + name;
}

QStringList ReadFileList(const QString &lstFile, bool *ok)
{
    bool read = false;
    const QString text = ReadTextFile(lstFile, &read);
    if (ok)
        *ok = read;
    QStringList names;
    if (!read)
        return names;
    for (const QString &line : SplitTextLines(text))
        names << FileListLineToName(line);
    return names;
}

bool LoadFileList(TFileListModel &model, const QString &lstFile, const TAnalysisTools &tools,
                  const std::function<void(int)> &tick, QStringList *undecodable)
{
    bool ok = false;
    const QStringList names = ReadFileList(lstFile, &ok);
    // When the file cannot be read the model is left untouched.
    if (ok)
        AddFiles(model, names, tools, tick, undecodable);
    return ok;
}
