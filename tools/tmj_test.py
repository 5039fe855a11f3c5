"""Checks that tools/tmj.py writes a map as Tiled 1.8 does, byte for byte.

Run from tools/ (the tests do):   python3 -m unittest tmj_test

tests/data/tiled/Layout.tmj is Tiled's own `tiled --export-map json` of a small map made to hold the
awkward cases: doubles past 15 digits, tiny, huge and negative zero, characters past ASCII (one
outside the Basic Multilingual Plane), quotes, slashes and control characters, an empty list, an
empty class value, a polygon and properties whose names sort upper case first.
"""
import json
import os
import unittest

import tmj

LAYOUT = os.path.join(tmj.ROOT, "tests", "data", "tiled", "Layout.tmj")


def reverse_properties(value):
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "properties":
                item.reverse()
            reverse_properties(item)
    elif isinstance(value, list):
        for item in value:
            reverse_properties(item)


class WriterTest(unittest.TestCase):
    def setUp(self):
        with open(LAYOUT, encoding="utf-8") as f:
            self.text = f.read()

    def test_writes_tileds_export_again_byte_for_byte(self):
        self.assertEqual(tmj.dumps(json.loads(self.text)), self.text)

    def test_sorts_properties_by_name_as_tiled_does(self):
        data = json.loads(self.text)
        reverse_properties(data)
        self.assertEqual(tmj.dumps(data), self.text)

    def test_prints_numbers_as_tiled_does(self):
        cases = [(64.0, "64"), (-0.0, "0"), (1 / 3, "0.333333333333333"), (0.1 + 0.2, "0.3"),
                 (1e-7, "1e-07"), (1e21, "1e+21"), (2.0**53, "9.00719925474099e+15"), (379.766062, "379.766062"),
                 (-35, "-35"), (True, "true"), (None, "null")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(tmj.dumps([value]), "[" + text + "]")


if __name__ == "__main__":
    unittest.main()
