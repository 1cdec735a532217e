#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The operator's sign-in as configured for the installation: a name and a password kept only as
// a salted Argon2id hash. Nothing configured means both the expected name and password are
// empty. A setting that names an operator but is not whole and sound (no hash, a hash that is
// not Argon2id or whose cost is out of bounds, a file that could not be read) is damaged:
// nothing matches it, so the station stays closed rather than open to anyone.
class OperatorCredentials
{
public:
    OperatorCredentials() = default;
    // Damaged when only one of the two is given, or when either would not do (nameProblem,
    // hashProblem).
    OperatorCredentials(QString name, QByteArray passwordHash);

    static OperatorCredentials damaged(QString why);

    // A fresh hash of the password (libsodium's crypto_pwhash_str at its interactive cost), or
    // empty on failure.
    static QByteArray hashPassword(const QString& password);

    // Why a name or a password cannot serve for the sign-in: the station's fields could not take
    // it (FieldText), or it is empty or blank.
    static std::optional<QString> nameProblem(const QString& name);
    static std::optional<QString> passwordProblem(const QString& password);
    // Why a stored hash does not count: not an Argon2id string that libsodium reads, or a cost
    // outside the bounds (below OWASP's least Argon2id settings, or above libsodium's moderate
    // ones).
    static std::optional<QString> hashProblem(const QByteArray& hash);

    bool isConfigured() const
    {
        return isDamaged() || !m_passwordHash.isEmpty() || !m_name.isEmpty();
    }
    bool isDamaged() const { return !m_damage.isEmpty(); }
    const QString& name() const { return m_name; }
    const QByteArray& passwordHash() const { return m_passwordHash; }

    // What is wrong and how to repair it, for the station's sign-in and the operator tool; empty
    // when the setting is sound.
    QString damageMessage() const;

    bool matches(const QString& name, const QString& password) const;

private:
    QString m_name;
    QByteArray m_passwordHash;
    QString m_damage; // why the setting is damaged
};
