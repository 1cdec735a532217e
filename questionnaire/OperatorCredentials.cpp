#include "OperatorCredentials.h"

#include "FieldText.h"

#include <QByteArrayList>
#include <algorithm>
#include <array>
#include <sodium.h>

namespace {

// The cost of a stored hash, in KiB of memory and passes over it (parallelism is always 1).
struct Cost
{
    quint64 memoryKiB;
    quint64 passes;
};

// OWASP's least Argon2id settings, each as strong as the others: a hash must reach one of them.
constexpr std::array<Cost, 5> LeastCosts{
    {{47104, 1}, {19456, 2}, {12288, 3}, {9216, 4}, {7168, 5}}};
// At most libsodium's moderate cost (256 MiB, 3 passes): four times the memory and six times the
// work of the interactive cost that hashPassword uses, well under a second a sign-in. A forged
// hash can then neither exhaust a lab PC's memory nor stall each sign-in.
constexpr Cost MostCost{crypto_pwhash_argon2id_MEMLIMIT_MODERATE / 1024,
                        crypto_pwhash_argon2id_OPSLIMIT_MODERATE};
static_assert(crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024 <= MostCost.memoryKiB &&
                  crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE <= MostCost.passes,
              "the hashes this installation writes must count");

// The size of the hash in the strings crypto_pwhash_argon2id_str writes.
constexpr qsizetype HashBytes = 32;

constexpr qsizetype base64Size(qsizetype bytes)
{
    return (bytes * 4 + 2) / 3;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Why a name or password cannot be typed into the sign-in: blank, or not what the field takes.
std::optional<QString> typingProblem(const QString& text, const char* blank, const char* what)
{
    if (text.trimmed().isEmpty())
        return QString::fromUtf8(blank);
    if (!FieldText::accepts(text))
        return QString::fromUtf8(what) + QStringLiteral(" нельзя набрать в поле станции");
    return std::nullopt;
}

// "m=65536,t=2,p=1" into its numbers; nothing for another form.
std::optional<std::array<quint64, 3>> parameters(const QByteArray& text)
{
    const QByteArrayList parts = text.split(',');
    static const std::array<QByteArray, 3> keys{"m=", "t=", "p="};
    if (parts.size() != 3)
        return std::nullopt;
    std::array<quint64, 3> values{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QByteArray& part = parts[static_cast<qsizetype>(i)];
        bool ok = false;
        if (!part.startsWith(keys[i]))
            return std::nullopt;
        values[i] = part.mid(2).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return values;
}

} // namespace

OperatorCredentials::OperatorCredentials(QString name, QByteArray passwordHash)
    : m_name(std::move(name)), m_passwordHash(std::move(passwordHash))
{
    if (m_name.isEmpty() && m_passwordHash.isEmpty())
        return;
    if (m_name.isEmpty())
        m_damage = QStringLiteral("имя оператора не задано");
    else if (m_passwordHash.isEmpty())
        m_damage = QStringLiteral("хеш пароля не задан");
    else if (const auto problem = nameProblem(m_name))
        m_damage = *problem;
    else if (const auto problem = hashProblem(m_passwordHash))
        m_damage = *problem;
}

OperatorCredentials OperatorCredentials::damaged(QString why)
{
    OperatorCredentials c;
    c.m_damage = std::move(why);
    return c;
}

QByteArray OperatorCredentials::hashPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_argon2id_str(hash, utf8.constData(),
                                   static_cast<unsigned long long>(utf8.size()),
                                   crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(hash);
}

std::optional<QString> OperatorCredentials::nameProblem(const QString& name)
{
    return typingProblem(name, "имя оператора пусто", "имя оператора");
}

std::optional<QString> OperatorCredentials::passwordProblem(const QString& password)
{
    return typingProblem(password, "пароль пуст или из одних пробелов", "пароль");
}

std::optional<QString> OperatorCredentials::hashProblem(const QByteArray& hash)
{
    // "$argon2id$v=19$m=…,t=…,p=1$<salt>$<hash>", salt and hash of the sizes libsodium writes,
    // in unpadded Base64.
    const QByteArrayList fields = hash.split('$');
    const auto cost = fields.size() == 6 ? parameters(fields[3]) : std::nullopt;
    if (!cost || !fields[0].isEmpty() || fields[1] != "argon2id" || fields[2] != "v=19" ||
        (*cost)[2] != 1 || fields[4].size() != base64Size(crypto_pwhash_argon2id_SALTBYTES) ||
        fields[5].size() != base64Size(HashBytes) || hash.size() >= crypto_pwhash_STRBYTES ||
        hash.contains('\0') || !sodiumReady() ||
        crypto_pwhash_argon2id_str_needs_rehash(hash.constData(),
                                                crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                                crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) < 0)
        return QStringLiteral("хеш пароля не в виде Argon2id");
    const quint64 memory = (*cost)[0];
    const quint64 passes = (*cost)[1];
    const bool enough = std::any_of(LeastCosts.begin(), LeastCosts.end(), [&](const Cost& least) {
        return memory >= least.memoryKiB && passes >= least.passes;
    });
    if (!enough)
        return QStringLiteral("хеш пароля слабее допустимого");
    if (memory > MostCost.memoryKiB || memory * passes > MostCost.memoryKiB * MostCost.passes)
        return QStringLiteral("хеш пароля дороже допустимого: не больше %1 МиБ памяти и %2 "
                              "проходов по %1 МиБ")
            .arg(MostCost.memoryKiB / 1024)
            .arg(MostCost.passes);
    return std::nullopt;
}

QString OperatorCredentials::damageMessage() const
{
    if (!isDamaged())
        return {};
    return QStringLiteral("Настройка входа оператора повреждена (%1), поэтому вход закрыт. "
                          "Задайте оператора заново командой «orin-operator set ИМЯ»")
        .arg(m_damage);
}

bool OperatorCredentials::matches(const QString& name, const QString& password) const
{
    if (isDamaged() || name != m_name)
        return false;
    // Nothing configured: the expected password is empty.
    if (m_passwordHash.isEmpty())
        return password.isEmpty();
    if (!sodiumReady())
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray hash = m_passwordHash; // NUL-terminated copy for libsodium
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}
