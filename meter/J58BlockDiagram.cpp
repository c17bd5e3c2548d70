// J58BlockCtrl::BuildDotText: the blocks as a Graphviz graph, drawn left to right. Blocks are nodes
// named after their positions; each input is an edge from the block producing the signal (or from
// an invisible node when no shown block produces it); outputs nobody reads end in a node of their
// own, a point for a physical output. The text is fixed character for character, so a block list
// always yields the same picture.
#include "meter/J58BlockCtrl.h"

#include <map>

namespace {

const wchar_t* const kHeader = L"digraph g {\n"
                               L"graph [rankdir = \"LR\" nodesep = 0.15 ranksep = 0.2 ];\n"
                               L"node [fontsize = 8 shape  = box width  = 0.4 height = 0.15 ];\n"
                               L"edge [fontsize = 8 arrowsize = 0.5 ];\n"
                               L"subgraph cluster_0 { style = invis rank = same }\n"
                               L"subgraph cluster_1 { style = invis rank = same }\n";
const wchar_t* const kSelectedColour = L"#cdf548";
const wchar_t* const kSourceColour = L"#f5fcff";

struct Producer
{
    int32_t m_index = 0;
    bool m_used = false;
};

} // namespace

void J58BlockCtrl::BuildDotText(CString& text, int selected, bool simplify) const
{
    auto shown = [simplify](const ControlBlock& block) {
        return !simplify || !block.m_hidden || block.m_source;
    };
    text = kHeader;

    std::map<CString, Producer> producers;
    for (const ControlBlock& block : m_blocks) {
        if (!shown(block))
            continue;
        for (const CString& output : block.m_outputs)
            producers[output] = Producer{block.m_index, false};
    }

    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const ControlBlock& block = m_blocks[i];
        const int node = static_cast<int>(i);
        const bool isSelected = node == selected;
        if (block.m_source) {
            text.AppendFormat(
                L"subgraph cluster_1 { node%d [label=\"%s\" style=filled fillcolor=\"%s\" color=black]; }\n",
                node, block.m_name.GetString(), isSelected ? kSelectedColour : kSourceColour);
        } else if (shown(block)) {
            text.AppendFormat(L"node%d [label=\"%d%s\" %s];\n", node, node, block.m_alias.GetString(),
                              isSelected ? L"style=filled fillcolor=\"#cdf548\" color=black" : L"");
        }
    }

    int extra = static_cast<int>(m_blocks.size());
    for (const ControlBlock& block : m_blocks) {
        if (!shown(block))
            continue;
        for (const CString& input : block.m_inputs) {
            auto producer = producers.find(input);
            if (producer != producers.end()) {
                text.AppendFormat(L"node%d -> node%d [label=\"%s\"];\n", producer->second.m_index,
                                  block.m_index, input.GetString());
                producer->second.m_used = true;
            } else {
                text.AppendFormat(L"node%d [style=invis];\n", extra);
                text.AppendFormat(L"node%d -> node%d [label=\"%s\"];\n", extra, block.m_index,
                                  input.GetString());
                ++extra;
            }
        }
    }

    for (const auto& [signal, producer] : producers) {
        if (producer.m_used)
            continue;
        if (signal.Left(4) == L"Out_")
            text.AppendFormat(L"subgraph cluster_0 { node%d [shape=point]; }\n", extra);
        else
            text.AppendFormat(L"node%d [style=invis];\n", extra);
        text.AppendFormat(L"node%d -> node%d [label=\"%s\"];\n", producer.m_index, extra, signal.GetString());
        ++extra;
    }
    text += L"}\n";
}
