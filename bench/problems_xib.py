#!/usr/bin/env python3
"""Writes a macOS .xib whose conversion reports N problems: a menu of N items, each calling a selector of its own
that is not among the standard menu actions, which the converter reports once per item.

    bench/problems_xib.py 500 > /tmp/problems-500.xib
"""

import sys


def document(count):
    items = "\n".join(
        f'                    <menuItem title="Command {i}" id="item-{i}">\n'
        f'                        <connections>\n'
        f'                            <action selector="performCommand{i}:" target="-1" id="action-{i}"/>\n'
        f'                        </connections>\n'
        f'                    </menuItem>'
        for i in range(count))
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<document type="com.apple.InterfaceBuilder3.Cocoa.XIB" version="3.0" toolsVersion="21701" targetRuntime="MacOSX.Cocoa" propertyAccessControl="none" useAutolayout="YES">
    <dependencies>
        <plugIn identifier="com.apple.InterfaceBuilder.CocoaPlugin" version="21701"/>
    </dependencies>
    <objects>
        <customObject id="-2" userLabel="File's Owner"/>
        <customObject id="-1" userLabel="First Responder" customClass="FirstResponder"/>
        <customObject id="-3" userLabel="Application" customClass="NSObject"/>
        <menu title="Commands" id="commands">
            <items>
{items}
            </items>
        </menu>
    </objects>
</document>
'''


if __name__ == "__main__":
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        sys.exit("usage: problems_xib.py COUNT")
    sys.stdout.write(document(int(sys.argv[1])))
