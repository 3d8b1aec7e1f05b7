#pragma once

#include <optional>
#include <QString>
#include <QtGlobal>
#include <type_traits>
#include <utility>

namespace tidewell::platform {

template <typename T> class Result;

// The error of a failed operation on its way up to the caller; converts to a failed Result of any type.
class Failure final {
public:
    explicit Failure(QString error) : m_error(std::move(error)) {}
    const QString &error() const & { return m_error; }
    QString &&error() && { return std::move(m_error); }

private:
    QString m_error;
};

// The outcome of an operation that can fail: a value, or the error text to show the user.
//
//     Result<BlogEntry> loadEntry(int id)
//     {
//         TW_TRY(connect());                     // a failure returns from here, whatever its type
//         Result<QString> text = readText(id);
//         if (!text) {
//             return text;                       // a failed Result of another type converts too
//         }
//         return BlogEntry{*text};
//     }
//
// The caller:  if (!r) { prompts.error(r.error()); return; }  use(*r);
template <typename T> class [[nodiscard]] Result final {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(std::move(failure).error()) {}
    // Passes another operation's failure on. Only a failed Result may convert: an ok one has no value of
    // this type to give.
    template <typename U>
    requires(!std::is_same_v<U, T>) Result(const Result<U> &failed) : m_error(failed.error()) {
        Q_ASSERT(!failed.ok());
    }
    static Result failure(QString error) { return Failure(std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    T &operator*() & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }
    // Empty when ok().
    const QString &error() const { return m_error; }

private:
    std::optional<T> m_value;
    QString m_error;
};

// An operation that returns nothing but can fail.
template <> class [[nodiscard]] Result<void> final {
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_error(std::move(failure).error()) {}
    // Keeps only whether another operation succeeded, and its error if not.
    template <typename U>
    requires(!std::is_void_v<U>) Result(const Result<U> &other)
        : m_failed(!other.ok()), m_error(other.error()) {}
    static Result failure(QString error) { return Failure(std::move(error)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

using Status = Result<void>;

} // namespace tidewell::platform

// Evaluates a Result or Status and, when it failed, returns its error from the enclosing function, whose
// Result type may differ.
#define TW_TRY(expression)                                                                                   \
    do {                                                                                                     \
        if (const auto tw_tried = (expression); !tw_tried) {                                                 \
            return ::tidewell::platform::Failure(tw_tried.error());                                          \
        }                                                                                                    \
    } while (false)
