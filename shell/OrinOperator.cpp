// orin-operator: sets or clears the operator's sign-in of this installation, and the folder its
// reports go to. The password is read without echo (or from standard input when that is not a
// terminal) and stored only as a salted slow hash in the installation's setting file.

#include "CommandLine.h"
#include "Console.h"
#include "FieldText.h"
#include "InstallationLayout.h"
#include "InstallationSettings.h"
#include "PasswordPrompt.h"
#include "SystemFileSystem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

const QString Program = QStringLiteral("orin-operator");

// main() puts FieldText::MaxLength in place of %1 through QString::arg(), so the text must hold no
// other percent sign followed by a digit.
const char* const Usage = R"(Использование: orin-operator [-s ФАЙЛ] КОМАНДА

Задаёт вход оператора станции анкетирования (имя и пароль) и папку для её отчётов. Пароль
не хранится: в файле настроек остаётся только его хеш Argon2id с солью.

Команды:
  set ИМЯ         спросить пароль дважды (или прочесть одну строку со стандартного ввода)
                  и записать ИМЯ с хешем пароля; файла настроек ещё может не быть
  clear           убрать вход оператора: станция тогда пропускает пустые поля
  show            сказать, задан ли вход и для какого имени
  results ПАПКА   сохранять отчёты в ПАПКЕ: полный путь к папке этого компьютера
                  или к подключённой сетевой папке
  results         сказать, куда сохраняются отчёты
  clear-results   сохранять отчёты снова в папке по умолчанию

Параметры:
  -s, --settings ФАЙЛ   файл настроек (по умолчанию ORINMotiv.ini рядом с программой, а у
                        установленной в систему - общий файл в %2)
  -h, --help            эта справка
  --version             версия

Имя и пароль набираются в полях станции, поэтому в них только знаки Windows-1251
(латиница, кириллица, цифры, знаки препинания), без управляющих знаков, не больше %1
знаков; пустой пароль или пароль из одних пробелов не принимается.

%3

Код выхода: 0 - выполнено; 1 - настройка оператора повреждена (show) или файл настроек
не удалось прочитать или записать; 2 - ошибка в параметрах, файл настроек не найден, имя,
пароль или папка не подходят.
)";

// The exit codes. Refused is tied to the code that CommandLine gives for usage errors, so a wrong
// parameter and an unsuitable name, password or folder end alike; Failed stands for a damaged,
// unreadable or unwritable setting file.
enum Status : int
{
    Done = 0,
    Failed = 1,
    Refused = CommandLine::UsageStatus,
};

// Where the system-wide setting file is, and who changes it.
QString systemSettingsFolder()
{
    const InstallationLayout::Configured configured = InstallationLayout::configured();
    return QDir::toNativeSeparators(configured.sharedFolder.isEmpty() ? configured.settingsDir
                                                                      : configured.sharedFolder);
}
#ifdef Q_OS_WIN
const QString WhoChangesTheSystemFile = QStringLiteral(
    "Общий файл меняют администраторы: откройте командную строку от имени администратора.");
const QString NotAllowedHint =
    QStringLiteral(" (общий файл настроек меняют администраторы: откройте командную строку от "
                   "имени администратора)");
#else
const QString WhoChangesTheSystemFile =
    QStringLiteral("Общий файл меняют от имени root (sudo orin-operator ...).");
const QString NotAllowedHint =
    QStringLiteral(" (общий файл настроек меняют от имени root, например через sudo)");
#endif

// Hands the status back, so that a caller can report and leave in one statement. Errors go to
// stderr and leave stdout to the answers.
int fail(int status, const QString& message)
{
    QTextStream(stderr) << Program << ": " << message << Qt::endl;
    return status;
}

int usageError(const QString& problem)
{
    QTextStream(stderr) << CommandLine::usageError(Program, problem);
    return Refused;
}

// A setting not written: refused (status 2) when the file or the value would not do, else a
// failure to write, where the system-wide file is root's to change.
int writeFailure(const InstallationLayout& layout, const InstallationSettings& settings,
                 const SettingsProblem& problem, const QString& after = {})
{
    QString message = QStringLiteral("%1: %2%3")
                          .arg(CommandLine::quotedPath(settings.path()), problem.text, after);
    if (problem.refused)
        return fail(Refused, message);
    if (layout.isInstalled() && !QFileInfo(QFileInfo(settings.path()).absolutePath()).isWritable())
        message += NotAllowedHint;
    return fail(Failed, message);
}

const QString NothingChanged = QStringLiteral("; ничего не изменено");

int show(const InstallationSettings& settings, QTextStream& out)
{
    const OperatorCredentials c = settings.credentials();
    if (c.isDamaged())
        return fail(Failed, CommandLine::quotedPath(settings.path()) + QStringLiteral(": ") +
                                c.damageMessage());
    if (!c.isConfigured())
        out << "Вход оператора не задан: станция пропускает пустые поля." << Qt::endl;
    else
        out << "Оператор: " << c.name() << Qt::endl;
    return Done;
}

int set(const InstallationLayout& layout, InstallationSettings& settings, const QString& name,
        QTextStream& out)
{
    // The name is checked before the password is asked for.
    if (const auto problem = OperatorCredentials::nameProblem(name))
        return fail(Refused, *problem + QStringLiteral("; ничего не изменено"));
    const PasswordPrompt::Result password = PasswordPrompt::read();
    if (!password.ok)
        return fail(Refused, password.error);
    if (const auto problem = OperatorCredentials::passwordProblem(password.password))
        return fail(Refused, *problem + QStringLiteral("; ничего не изменено"));
    if (const auto problem = settings.setCredentials(name, password.password))
        return writeFailure(layout, settings, *problem, NothingChanged);
    out << "Вход оператора задан для " << name << " в " << CommandLine::quotedPath(settings.path())
        << Qt::endl;
    return Done;
}

int clear(const InstallationLayout& layout, InstallationSettings& settings, QTextStream& out)
{
    if (const auto problem = settings.clearCredentials())
        return writeFailure(layout, settings, *problem, NothingChanged);
    out << "Вход оператора убран из " << CommandLine::quotedPath(settings.path()) << Qt::endl;
    return Done;
}

int showResults(const InstallationLayout& layout, const InstallationSettings& settings,
                QTextStream& out)
{
    const QString file = CommandLine::quotedPath(settings.path());
    if (const auto problem = settings.fileProblem())
        return fail(Failed, QStringLiteral("%1: %2").arg(file, *problem));
    const InstallationLayout::Results results = layout.resultsFolder(settings.resultsFolder());
    const QString folder = CommandLine::quotedPath(results.folder);
    if (results.fromSetting) {
        out << "Отчёты сохраняются в " << folder << " (задано в " << file << ")" << Qt::endl;
        return Done;
    }
    if (results.problem != InstallationLayout::FolderProblem::None)
        out << "Папка для отчётов в " << file
            << " не годится: " << InstallationLayout::problemText(results.problem) << "."
            << Qt::endl;
    if (layout.sharesResults())
        out << "Отчёты сохраняются в " << folder << " (общая папка всех пользователей)" << Qt::endl;
    else if (layout.isInstalled())
        out << "Отчёты сохраняются в папке данных каждого пользователя (у этого: " << folder << ")"
            << Qt::endl;
    else
        out << "Отчёты сохраняются в " << folder << " (рядом со станцией)" << Qt::endl;
    return Done;
}

int setResults(const InstallationLayout& layout, InstallationSettings& settings,
               const QString& folder, QTextStream& out)
{
    const QString file = CommandLine::quotedPath(settings.path());
    if (const auto problem = InstallationLayout::folderProblemText(folder))
        return fail(Refused, *problem + QStringLiteral("; ничего не изменено"));
    if (const auto problem = settings.setResultsFolder(folder))
        return writeFailure(layout, settings, *problem, NothingChanged);
    const QString stored = settings.resultsFolder();
    const QString shown = CommandLine::quotedPath(stored);
    out << "Отчёты сохраняются в " << shown << " (задано в " << file << ")" << Qt::endl;
    if (!QFileInfo(stored).isDir())
        out << "Папки " << shown << " сейчас нет: станция создаст её, когда сможет, а иначе "
            << "сохранит отчёт в другом месте и скажет где." << Qt::endl;
    return Done;
}

int clearResults(const InstallationLayout& layout, InstallationSettings& settings, QTextStream& out)
{
    const QString file = CommandLine::quotedPath(settings.path());
    if (const auto problem = settings.clearResultsFolder())
        return writeFailure(layout, settings, *problem, NothingChanged);
    out << "Папка для отчётов убрана из " << file << ": отчёты сохраняются в папке по умолчанию"
        << Qt::endl;
    return Done;
}

// What is wrong with the command and its arguments, if anything.
std::optional<QString> commandProblem(const QStringList& args)
{
    const QString command = args.value(0);
    const QStringList commands{QStringLiteral("set"), QStringLiteral("clear"),
                               QStringLiteral("show"), QStringLiteral("results"),
                               QStringLiteral("clear-results")};
    if (!commands.contains(command))
        return command.isEmpty()
                   ? QStringLiteral(
                         "не указана команда: set, clear, show, results или clear-results")
                   : QStringLiteral("неизвестная команда %1: возможны set, clear, show, results и "
                                    "clear-results")
                         .arg(CommandLine::quoted(command));
    if (command == QLatin1String("set") && args.size() != 2)
        return QStringLiteral("set ждёт одно имя оператора");
    if (command == QLatin1String("results") && args.size() > 2)
        return QStringLiteral("results ждёт не больше одной папки");
    if (command != QLatin1String("set") && command != QLatin1String("results") && args.size() != 1)
        return QStringLiteral("%1 не ждёт ничего после себя").arg(command);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Console::useUtf8();

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption settingsOption({QStringLiteral("s"), QStringLiteral("settings")}, {},
                                            QStringLiteral("file"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({settingsOption, help, version});
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(CommandLine::parseProblem(parser));
    QTextStream out(stdout);
    if (parser.isSet(help)) {
        out << QString::fromUtf8(Usage).arg(QString::number(FieldText::MaxLength),
                                            systemSettingsFolder(), WhoChangesTheSystemFile);
        return Done;
    }
    if (parser.isSet(version)) {
        out << CommandLine::versionLine(Program);
        return Done;
    }

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if (const auto problem = commandProblem(args))
        return usageError(*problem);
    const bool setsSomething = command == QLatin1String("set") ||
                               (command == QLatin1String("results") && args.size() == 2);

    const InstallationLayout layout = InstallationLayout::current();
    const QString path =
        parser.isSet(settingsOption) ? parser.value(settingsOption) : layout.settingsPath();
    InstallationSettings settings(path, {&systemFileSystem(), layout.isSystemWide(path)});
    // A file named on the command line must be there, but for what may start one.
    const QFileInfo file(settings.path());
    if (parser.isSet(settingsOption) && !setsSomething && !file.exists() && !file.isSymLink())
        return usageError(QStringLiteral("файл настроек не найден: ") +
                          CommandLine::quotedPath(settings.path()));

    if (command == QLatin1String("show"))
        return show(settings, out);
    if (command == QLatin1String("clear"))
        return clear(layout, settings, out);
    if (command == QLatin1String("results"))
        return args.size() == 2 ? setResults(layout, settings, args.at(1), out)
                                : showResults(layout, settings, out);
    if (command == QLatin1String("clear-results"))
        return clearResults(layout, settings, out);
    return set(layout, settings, args.at(1), out);
}
