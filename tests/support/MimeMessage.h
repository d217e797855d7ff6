#pragma once
// Reads a mail message as it went over the wire, to check what a sender put
// in it: its headers (unfolded, encoded words decoded on request) and its
// MIME tree with every body decoded from its transfer encoding (base64 or
// quoted-printable).
//
// Usage:
//   test::MimePart message = test::ParseMime(mail.data);
//   test::DecodeHeaderWords(message.Header("Subject"));
//   for (const test::MimePart* part : message.Leaves())
//       if (part->Parameter("Content-Disposition", "filename") == "nota.xml") ... part->body ...
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlen::test {

struct MimePart {
    std::vector<std::pair<std::string, std::string>> headers;
    // Decoded; empty for a multipart, whose parts are below.
    std::string body;
    std::vector<MimePart> parts;

    // The first header of that name (any letter case); "" when absent.
    std::string Header(std::string_view name) const;
    // The media type of Content-Type in lower case ("text/plain"); "text/plain"
    // without the header.
    std::string ContentType() const;
    // A parameter of a header ("boundary", "charset", "filename"); "" when absent.
    std::string Parameter(std::string_view header, std::string_view name) const;
    // The parts that are not multiparts, depth first; the message itself when
    // it is no multipart.
    std::vector<const MimePart*> Leaves() const;
};

// Lines may end in CR LF or LF.
MimePart ParseMime(std::string_view text);

// A header value with its "=?charset?B|Q?...?=" words decoded (the bytes are
// taken as they are: UTF-8 in, UTF-8 out); blanks between two encoded words
// go.
std::string DecodeHeaderWords(std::string_view value);

}  // namespace quorlen::test
