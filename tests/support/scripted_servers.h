// Small servers that play the faults which real ones will not.
#pragma once

#include "platform/os/clock.h"
#include "support/site_fixture.h"
#include "support/sockets.h"

#include <mutex>
#include <thread>

namespace kalvero {

/// For a test in which a server falls silent. Long enough for a busy machine to give every other answer.
inline constexpr Duration kShortTimeout = 1s;

/// Serves one connection after another, on a thread of its own.
class ScriptedServer {
public:
    /// Takes the place of the answer to a command. When it writes nothing, the server is silent.
    using Fault = std::function<void(const Socket& client)>;

    static Fault Say(std::string bytes);
    static Fault SayAndHangUp(std::string bytes);

    /// `command` is a whole line, a verb, or empty for the greeting. An empty `fault` ends the earlier one.
    void On(const std::string& command, Fault fault);

    int Port() const { return listener_.Port(); }

    /// All commands received so far.
    Lines Commands() const;

protected:
    /// Gives the proper answer to a verb and its argument; to an empty verb, the greeting.
    using Answer = std::function<void(const Socket& client, const std::string& verb, const std::string& argument)>;

    ~ScriptedServer() = default;

    /// The thread, which must end before what `answer` uses.
    std::jthread Serve(Answer answer);

    /// Held while a proper answer is given.
    mutable std::mutex mutex_;

private:
    void Respond(const Socket& client, const std::string& line, const Answer& answer);

    Socket listener_;
    std::map<std::string, Fault> faults_;
    Lines commands_;
};

/// Has UIDL, no pipelining, and lets anybody in.
class ScriptedPop3 : public ScriptedServer {
public:
    ScriptedPop3();

    /// The message must end in CR LF. It goes in front of the one at `index`, and by default to the end.
    void Deliver(std::string uid, std::string message, size_t index = SIZE_MAX);

    /// Those of the messages that are left.
    Lines Uids() const;

private:
    struct Message {
        std::string uid;
        std::string text;
        bool marked = false;
    };

    std::string Reply(const std::string& verb, const std::string& argument);

    std::vector<Message> messages_;
    std::jthread thread_;
};

/// Takes any login and any mail. The lines of a mail count as commands, so "." is its end.
class ScriptedSmtp : public ScriptedServer {
public:
    ScriptedSmtp();

private:
    std::string Reply(const std::string& verb);

    bool inMail_ = false;
    std::jthread thread_;
};

/// Has one directory and LIST, and lets anybody in.
class ScriptedFtp : public ScriptedServer {
public:
    explicit ScriptedFtp(Files files = {});

    std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }

    void Put(const std::string& name, std::string content);

    /// The files that are left.
    Files Content() const;

    /// For a transfer command: `play` gets the data connection, and `reply` follows when that is closed.
    Fault Transfer(std::function<void(const Socket& data)> play, std::string reply = "226 Done");
    Fault Send(std::string bytes, std::string reply = "226 Done")
    {
        return Transfer(Say(std::move(bytes)), std::move(reply));
    }

    /// For a transfer command: sends `bytes`, and is then silent until the client gives up.
    Fault SendAndStall(std::string bytes);

private:
    void Reply(const Socket& client, const std::string& verb, const std::string& argument);
    int NewDataPort();

    Files files_;
    std::optional<Socket> dataPort_;
    std::jthread thread_;
};

} // namespace kalvero
