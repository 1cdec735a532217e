#include "OperatorCredentials.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

OperatorCredentials::OperatorCredentials(QString name, QByteArray passwordHash)
    : m_name(std::move(name)), m_passwordHash(std::move(passwordHash))
{
}

OperatorCredentials OperatorCredentials::locked()
{
    OperatorCredentials c;
    c.m_locked = true;
    return c;
}

QByteArray OperatorCredentials::hashPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(hash);
}

bool OperatorCredentials::matches(const QString& name, const QString& password) const
{
    if (m_locked || name != m_name)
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
