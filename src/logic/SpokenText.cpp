// How a text the player sees is said.
#include "SpokenText.h"

#include "Texts.h"

namespace kisera {

std::string SpokenText::of(std::string_view shown)
{
    std::string said(shown);
    if (!said.empty() && said.back() == '.')
        said.pop_back();
    for (const auto& [from, to] : text::SpokenForms) {
        for (std::size_t at = said.find(from); at != std::string::npos; at = said.find(from, at + to.size()))
            said.replace(at, from.size(), to);
    }
    // A pause at the end says nothing.
    const std::string_view pause = "　";
    while (said.size() >= pause.size() && std::string_view(said).substr(said.size() - pause.size()) == pause)
        said.resize(said.size() - pause.size());
    return said;
}

std::string SpokenText::lastWords(std::string_view shown)
{
    std::string said = of(shown);
    return said.empty() ? said : said + "　";
}

} // namespace kisera
