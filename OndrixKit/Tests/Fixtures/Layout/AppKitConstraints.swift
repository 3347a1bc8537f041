//
//  View.swift
//  Project
//
//  Created by Author on 14/12/2026.
//  Copyright © 2026 Company. All rights reserved.
//

import AppKit

class View: NSView {

   private lazy var view3 = NSView()
   private lazy var view2 = NSView()

   init() {
      super.init(frame: CGRect())
      setupUI()
      setupLayout()
   }

   required init?(coder: NSCoder) {
      fatalError("Please use this class from code.")
   }

   private func setupUI() {

      addSubview(view2)

      view2.addSubview(view3)

      view2.translatesAutoresizingMaskIntoConstraints = false

      view3.translatesAutoresizingMaskIntoConstraints = false
   }

   private func setupLayout() {

      do {
         let constraint = view2.trailingAnchor.constraint(equalTo: view3.trailingAnchor, constant: 8)
         constraint.priority = NSLayoutConstraint.Priority(rawValue: 750)
         constraint.isActive = true
      }

      do {
         let constraint = view2.heightAnchor.constraint(equalTo: view3.heightAnchor, multiplier: 2 / 1)
         constraint.identifier = "double"
         constraint.isActive = true
      }

      do {
         let constraint = view2.topAnchor.constraint(equalTo: topAnchor, constant: 20)
         constraint.priority = NSLayoutConstraint.Priority(rawValue: 999)
         constraint.isActive = true
      }

      view2.widthAnchor.constraint(equalToConstant: 120).isActive = true
      view3.centerYAnchor.constraint(equalTo: view2.centerYAnchor).isActive = true

      view2.leadingAnchor.constraint(equalTo: leadingAnchor, constant: 20).isActive = true
   }
}

