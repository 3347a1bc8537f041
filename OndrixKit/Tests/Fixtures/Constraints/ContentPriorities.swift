//
//  View.swift
//  Project
//
//  Created by Author on 14/12/2026.
//  Copyright © 2026 Company. All rights reserved.
//

import UIKit

class View: UIView {

   private lazy var view2 = UIView()

   init() {
      super.init(frame: CGRect())
      setupUI()
   }

   required init?(coder: NSCoder) {
      fatalError("Please use this class from code.")
   }

   private func setupUI() {

      addSubview(view2)

      setContentCompressionResistancePriority(.defaultHigh, for: .vertical)
      setContentHuggingPriority(UILayoutPriority(rawValue: 251), for: .horizontal)

      view2.setContentCompressionResistancePriority(UILayoutPriority(rawValue: 749), for: .horizontal)
      view2.setContentHuggingPriority(.required, for: .vertical)
   }
}

