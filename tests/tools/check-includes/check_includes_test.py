"""The include check against a small tree of its own: each case adds one file and expects its fault."""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), '..', '..', '..', 'tools', 'check-includes.py')
spec = importlib.util.spec_from_file_location('check_includes', SCRIPT)
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

PAGE = '''```layers
base:
low: base
high: low
side: base
tests: *
```

| subject | may include | because |
|---|---|---|
| `low` | `high/Upward.h` | a reason |
'''

TREE = {
    'base/inc/Base.h': '',
    'low/Low.h': '#include "base/inc/Base.h"\n',
    'high/High.h': '#include "low/Low.h"\n#include <vector>\n',
    'high/Upward.h': '',
    'side/Side.h': '',
}

CASES = [
    # (file, text, expected fault or None)
    ('high/A.cpp', '#include "base/inc/Base.h"\n', None),
    ('low/A.cpp', '#include "high/Upward.h"\n', None),
    ('tests/A.cpp', '#include "high/High.h"\n#include "side/Side.h"\n', None),
    ('high/A.cpp', '#include "Generated.h"\n#include <windows.h>\n', None),
    ('high/A.cpp', '#include "High.h"\n', 'name the header by its path from the source root'),
    ('high/A.cpp', '#include "inc/Base.h"\n', 'name the header by its path from the source root'),
    ('high/A.cpp', '#include "../low/Low.h"\n', 'name the header by its path from the source root'),
    ('high/A.cpp', '#include <Base.h>\n', 'name the header by its path from the source root'),
    ('high/A.cpp', '#include <low/Low.h>\n', 'a project header goes in double quotes'),
    ('low/A.cpp', '#include "high/High.h"\n', 'low may not include high'),
    ('side/A.cpp', '#include "low/Low.h"\n', 'side may not include low'),
    ('base/A.cpp', '  #  include "side/Side.h"\n', 'base may not include side'),
    ('other/A.cpp', '#include "base/inc/Base.h"\n', 'other has no layer'),
]


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for file, text, expected in CASES:
            with self.subTest(file=file, text=text), tempfile.TemporaryDirectory() as root:
                for path, content in {**TREE, file: text, 'docs/architecture.md': PAGE}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), 'w') as out:
                        out.write(content)
                subprocess.run(['git', 'init', '-q', root], check=True)
                faults = check_includes.check(root)
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(expected, faults[0])
                    self.assertTrue(faults[0].startswith(file + ':'), faults[0])
                    self.assertIn(text.splitlines()[-1].strip(), faults[0])


if __name__ == '__main__':
    unittest.main()
