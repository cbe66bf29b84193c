// Small servers that play the faults which real ones will not.

#include "support/scripted_servers.h"

#include "platform/os/text.h"

#include <fmt/core.h>

namespace kalvero {

ScriptedServer::Fault ScriptedServer::Say(std::string bytes)
{
    return [bytes = std::move(bytes)](const Socket& client) { client.Write(bytes); };
}

ScriptedServer::Fault ScriptedServer::SayAndHangUp(std::string bytes)
{
    return [bytes = std::move(bytes)](const Socket& client) {
        client.Write(bytes);
        client.HangUp();
    };
}

void ScriptedServer::On(const std::string& command, Fault fault)
{
    const std::lock_guard lock(mutex_);
    faults_[command] = std::move(fault);
}

Lines ScriptedServer::Commands() const
{
    const std::lock_guard lock(mutex_);
    return commands_;
}

std::jthread ScriptedServer::Serve(Answer answer)
{
    listener_.Listen();
    return std::jthread([this, answer = std::move(answer)](std::stop_token stop) {
        const std::stop_callback stopListening(stop, [this] { listener_.HangUp(); });
        while (!stop.stop_requested()) {
            const Socket client(listener_.Accept());
            const std::stop_callback stopServing(stop, [&] { client.HangUp(); });
            for (std::optional<std::string> line = ""; line && !stop.stop_requested(); line = client.ReadLine())
                Respond(client, *line, answer);
        }
    });
}

void ScriptedServer::Respond(const Socket& client, const std::string& line, const Answer& answer)
{
    const auto [verb, argument] = SplitAtFirst(line, " ").value_or(Halves{line});
    std::unique_lock lock(mutex_);
    if (!line.empty())
        commands_.push_back(line);
    const auto fault = faults_[line] ? faults_[line] : faults_[verb];
    if (!fault)
        return answer(client, verb, argument);
    lock.unlock();
    fault(client);
}

ScriptedPop3::ScriptedPop3()
    : thread_(Serve([this](const Socket& client, const auto&... command) { client.Write(Reply(command...) + "\r\n"); }))
{
}

void ScriptedPop3::Deliver(std::string uid, std::string message, size_t index)
{
    const std::lock_guard lock(mutex_);
    messages_.insert(messages_.begin() + static_cast<long>(std::min(index, messages_.size())),
                     {std::move(uid), std::move(message)});
}

Lines ScriptedPop3::Uids() const
{
    const std::lock_guard lock(mutex_);
    Lines uids;
    for (const auto& message : messages_)
        uids.push_back(message.uid);
    return uids;
}

std::string ScriptedPop3::Reply(const std::string& verb, const std::string& argument)
{
    const auto named = [&]() -> Message& { return messages_.at(std::stoul(argument) - 1); };
    std::string reply = "+OK";
    if (verb.empty()) {
        for (auto& message : messages_)
            message.marked = false;
    } else if (verb == "CAPA") {
        reply += "\r\nUIDL\r\n.";
    } else if (verb == "STAT") {
        reply += fmt::format(" {} 0", messages_.size());
    } else if (verb == "UIDL") {
        for (size_t i = 0; i < messages_.size(); ++i)
            reply += fmt::format("\r\n{} {}", i + 1, messages_[i].uid);
        reply += "\r\n.";
    } else if (verb == "RETR") {
        reply += ReplaceAll("\r\n" + named().text, "\r\n.", "\r\n..") + ".";
    } else if (verb == "DELE") {
        named().marked = true;
    } else if (verb == "QUIT") {
        std::erase_if(messages_, [](const Message& message) { return message.marked; });
    }
    return reply;
}

ScriptedSmtp::ScriptedSmtp()
    : thread_(Serve([this](const Socket& client, const auto& verb, const auto&) { client.Write(Reply(verb)); }))
{
}

std::string ScriptedSmtp::Reply(const std::string& verb)
{
    if (inMail_ && verb != "." && verb != "QUIT")
        return "";
    inMail_ = verb == "DATA";
    const std::map<std::string, std::string> special = {
        {"EHLO", "250-Hello\r\n250 AUTH PLAIN"}, {"STARTTLS", "454 Not now"}, {"AUTH", "334 "}, {"DATA", "354 Go on"}};
    return (special.contains(verb) ? special.at(verb) : "250 Fine") + "\r\n";
}

ScriptedFtp::ScriptedFtp(Files files)
    : files_(std::move(files)), thread_(Serve([this](const auto&... command) { Reply(command...); }))
{
}

void ScriptedFtp::Put(const std::string& name, std::string content)
{
    const std::lock_guard lock(mutex_);
    files_[name] = std::move(content);
}

Files ScriptedFtp::Content() const
{
    const std::lock_guard lock(mutex_);
    return files_;
}

ScriptedServer::Fault ScriptedFtp::Transfer(std::function<void(const Socket& data)> play, std::string reply)
{
    return [this, play = std::move(play), reply = std::move(reply)](const Socket& client) {
        client.Write("150 Here it comes\r\n");
        play(Socket(dataPort_->Accept()));
        client.Write(reply + "\r\n");
    };
}

ScriptedServer::Fault ScriptedFtp::SendAndStall(std::string bytes)
{
    return Transfer([bytes = std::move(bytes)](const Socket& data) {
        data.Write(bytes);
        data.ReadLine();
    });
}

int ScriptedFtp::NewDataPort()
{
    dataPort_.emplace().Listen();
    return dataPort_->Port();
}

void ScriptedFtp::Reply(const Socket& client, const std::string& verb, const std::string& argument)
{
    if (verb == "PASV") {
        // The address is that of a server behind NAT, and leads nowhere.
        const int port = NewDataPort();
        client.Write(fmt::format("227 Entering Passive Mode (192,0,2,1,{},{})\r\n", port / 256, port % 256));
    } else if (verb == "EPSV") {
        client.Write(fmt::format("229 Entering Extended Passive Mode (|||{}|)\r\n", NewDataPort()));
    } else if (verb == "LIST") {
        std::string listing;
        for (const auto& [name, content] : files_)
            listing += fmt::format("-rw-r--r-- 1 ftp ftp {} Jan 02 2026 {}\r\n", content.size(), name);
        Send(listing)(client);
    } else if (verb == "RETR") {
        (files_.contains(argument) ? Send(files_[argument]) : Say("550 No such file\r\n"))(client);
    } else {
        if (verb == "DELE")
            files_.erase(argument);
        client.Write(verb == "USER"  ? "331 Password\r\n"
                     : verb == "PWD" ? "257 \"/\"\r\n"
                                     : "200-Fine\r\n200 Fine\r\n");
    }
}

} // namespace kalvero
