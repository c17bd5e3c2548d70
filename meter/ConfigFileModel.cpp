/*
 * Empties the model or prunes it; values are pruned before blocks, because a block may become
 * empty only then.
 */
#include "meter/ConfigFileModel.h"

#include <algorithm>

void ConfigFileModel::Clear()
{
    m_blocks.clear();
    m_restrictions.clear();
}

void ConfigFileModel::DropUnselected()
{
    for (ConfigBlock& block : m_blocks)
        std::erase_if(block.m_values, [](const ConfigValue& value) { return value.m_selected == 0; });
    std::erase_if(m_blocks, [](const ConfigBlock& block) { return block.m_values.empty(); });
}
